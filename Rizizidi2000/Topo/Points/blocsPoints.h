// Point blocks: the block reference with its four attributes that shows a survey point, the
// module-wide scale of every point block, and the replacement of a point of the current table.
#pragma once

#include "compat/cstring.h"

class listePointsDuDessin;
class pointDuDessin;
class tableCodification;
class definitionCode;

// The application name of the point blocks' extended data (1001 "ZIZURERO") (1070 1).
#define APPLICATION_BLOCS_POINTS "ZIZURERO"

// Point codes run from 1 to 9999; a code read from elsewhere outside them is not one.
constexpr int kCodeMinimum = 1;
constexpr int kCodeMaximum = 9999;
inline bool codeValide(int code) { return code >= kCodeMinimum && code <= kCodeMaximum; }

// Multiplied into the scale of every point block; set by updarxttxt, 1.0 when the module loads.
extern double facteurEchelleBlocs;

// While one lives, placing points looks the layers, the blocks and the attributes' models up
// once for the run rather than once a point: made around a loop that places points and changes
// the drawing in no other way meanwhile.
class placementGroupe {
 public:
  placementGroupe();
  ~placementGroupe();
  placementGroupe(const placementGroupe&) = delete;
  placementGroupe& operator=(const placementGroupe&) = delete;

 private:
  bool premier_ = false;  // the outermost, whose end ends the run
};

// The library's record of that code, appended first as "Code N" with the defaults when the
// library has none.
definitionCode& definitionDuCode(tableCodification& codes, int code);
// The text of the "Z" attribute: the altitude with `decimales` decimals, "" without altitude.
CString texteAltitude(double z, int decimales);

// Replaces the point of the same name in the current table by `point` with a new block (layers
// created, the observation text given): the new block is built first, then the former block is
// erased and the point takes the former one's place in the table (appended when the table has
// none of that name), so that the table keeps its order. 1; 0 with the table and the drawing
// unchanged when there is no current table or the block cannot be built.
int remplacerPoint(pointDuDessin& point, const char* observation);

// The points of the table read again from their blocks (name, code, altitude and place). A point
// whose block no longer shows it is read from a point block of the drawing of the same name that
// no point of the set's tables shows, when there is one; else, when its block was erased, it
// leaves the table; else (no block, or one that is no point block) it keeps what it held. Both
// are said on the command line, naming the points. Other point blocks of the drawing are left
// out. The name index is rebuilt.
void rafraichirDepuisBlocs(listePointsDuDessin& table);
