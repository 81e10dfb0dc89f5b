// pointXYZ: the editable point record of the XYZ list and of the survey computations (name,
// code, observation text, X, Y, Z), each record built with an identifier of its own.
#pragma once

#include "compat/cstring.h"
#include "identifiant.h"
#include "pointDuDessin.h"

class AcDbDatabase;
class tableCodification;

// Holds strings, so it is never copied as bytes and needs no packing.
class pointXYZ {
 public:
  // Code 1, empty observation and name, flag 0, a new identifier.
  explicit pointXYZ(double x = 0.0, double y = 0.0, double z = 0.0) : X(x), Y(y), Z(z) {}

  // Builds the record's point block in `database` with the look of its code in `codes` (a code
  // the library lacks is added as "Code N"): the block reference at (X, Y, 0) with its four
  // attributes and the extended data "ZIZURERO" (the number shown is the name trimmed and in
  // capitals, as every point block shows it); the altitude text only with `altitude` 1; the
  // code's layers created first when `calques` is not 0. 1 with the reference's id in `id`; 0
  // when the code is outside 1..9999 or the layers, the block file or the reference cannot be
  // made: nothing is then left in the drawing and `id` is unchanged.
  int creerBloc(AcDbDatabase* database, tableCodification* codes, AcDbObjectId& id, int altitude, int calques);
  // Builds the block in the working drawing (layers created) and appends the point, named with
  // the first nine characters of the record's name, to the current table. 1; 0 with nothing
  // appended when there is no current table or the block cannot be built.
  int ajouterAuDessin();

  int32_t code = 1;
  CString observation;
  double X;
  double Y;
  double Z;
  identifiant id;  // drawn when the record is built, copied with it
  unsigned char drapeau = 0;
  CString nom;
  // Read from a line without a code, or with one outside 1..9999: given code 1.
  bool sansCode = false;
};
