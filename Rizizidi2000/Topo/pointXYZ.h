// pointXYZ: the editable point record of the XYZ list and of the survey computations (name,
// code, observation text, X, Y, Z), each record built with an identifier of its own.
#pragma once

#include "compat/cstring.h"
#include "identifiant.h"
#include "pointDuDessin.h"

// Holds strings, so it is never copied as bytes and needs no packing.
class pointXYZ {
 public:
  // Code 1, empty observation and name, flag 0, a new identifier.
  explicit pointXYZ(double x = 0.0, double y = 0.0, double z = 0.0) : X(x), Y(y), Z(z) {}

  int32_t code = 1;
  CString observation;
  double X;
  double Y;
  double Z;
  identifiant id;  // drawn when the record is built, copied with it
  unsigned char drapeau = 0;
  CString nom;
};
