// The named station point of the traverse dialogs and the bearing of one point seen from another.
#pragma once

#include <cstdint>

#include "compat/cstring.h"
#include "identifiant.h"

// Holds strings, so it is never copied as bytes and needs no packing.
class pointStation {
 public:
  // Kind 1, empty text and name, flag 0, a new identifier.
  explicit pointStation(double x = 0.0, double y = 0.0, double z = 0.0) : X(x), Y(y), Z(z) {}

  // The bearing of `autre` seen from this point, clockwise from north (+Y), within [0, turn), in
  // the unit of the index (0 grades, 1 degrees, 2 radians; another index gives grades). Two
  // points at the same place give east (100 grades).
  double gisementVers(const pointStation& autre, int unite) const;

  int32_t type = 1;
  CString texte;
  double X;
  double Y;
  double Z;
  identifiant id;  // drawn when the point is built, copied with it
  unsigned char drapeau = 0;
  CString nom;
};
