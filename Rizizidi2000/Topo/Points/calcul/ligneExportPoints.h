// A line of the drawing points' text export (EXPORTPOINTS): name, X, Y, Z, code, the code's label
// and the point's remark, told apart from a line of coordinates written elsewhere.
#pragma once

#include "compat/cstring.h"

// The fields of an export line. `z` is 1e38 for the "." of a point without altitude.
struct ligneExportPoints {
  CString nom;
  double x = 0.0, y = 0.0, z = 0.0;
  int code = 0;
  CString libelle;
  CString remarque;  // empty when the line has no seventh field
};

// Whether `ligne` has the export's layout: fields parted by tabs (blanks around them are the
// padding), the name, X and Y with four decimals, Z with four decimals or ".", a whole code, a
// label, and, when there is a seventh field, the remark (the rest of the line, tabs and all).
// The fields go to `lue`. A line of another layout (blanks between the words, other decimals, no
// label) is not one, and `lue` is left unspecified.
bool lireLigneExportPoints(const char* ligne, ligneExportPoints& lue);
