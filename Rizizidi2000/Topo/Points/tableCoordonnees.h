// The coordinate table: the points of a table drawn as texts in columns (number, X, Y, Z, code,
// label) with separators and a frame, grouped in the drawing.
#pragma once

#include <vector>

#include "ge/gepnt3d.h"

class listePointsDuDessin;
class tableCodification;

// What dialog 127 chose.
struct parametresTableXYZ {
  double taille = 2.5;  // text height
  int cadre = 0;        // 1 column separators, 2 header separator, 4 row separators, 8 frame
  bool numero = true, x = true, y = true, z = true, code = false, libelle = false;
  int decimalesXY = 4;
  int decimalesZ = 2;
};

// Draws in model space the table of the points of `table` at `positions` (in that order), its
// top left corner at `origine`: the header, one line per point (no Z text for a point without
// altitude; a name that is a number right-aligned, another left-aligned; the label of a code
// the library lacks is its number), each cell 1.2 times the widest text of its column, and the
// lines `cadre` asks for. Every entity made joins one anonymous group. The number of entities
// made; 0 (nothing drawn) without point or column.
int dessinerTableCoordonnees(listePointsDuDessin& table, const std::vector<int>& positions, tableCodification& codes,
                             const parametresTableXYZ& parametres, const AcGePoint3d& origine);
