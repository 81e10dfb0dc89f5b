// Point blocks: the block reference with its four attributes that shows a survey point, the
// module-wide scale of every point block, and the replacement of a point of the current table.
#pragma once

#include <string>

#include "compat/cstring.h"

class AcDbObjectId;
class listePointsDuDessin;
class pointDuDessin;
class tableCodification;
class definitionCode;

// The application name of the point blocks' extended data (1001 "ZIZURERO") (1070 1).
#define RIZIZIDI_APPLICATION_BLOCS_POINTS "ZIZURERO"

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

// Why the last point block that could not be built was not ("fichier du bloc du code 7 illisible
// ou introuvable : ..."), for the message that names the point.
const std::string& raisonBlocNonCree();

// Replaces the point of the same name in the current table by `point` with a new block (layers
// created, the observation text given): the new block is built first, then the former block is
// erased (kept when another table shows it) and the point takes the former one's place in the
// table (appended when the table has none of that name), so that the table keeps its order. 1; 0 with the table and the drawing
// unchanged when there is no current table or the block cannot be built.
int remplacerPoint(pointDuDessin& point, const char* observation);
// Whether a point of a table of the set in use other than `table` is shown by `bloc`.
bool blocMontreParAutreTable(const AcDbObjectId& bloc, const listePointsDuDessin* table);

// The table takes from the drawing what the drawing changed and nothing else: a block moved gives
// its point its place, a number, altitude or code text retyped its value (a text that shows the
// point, the number in capitals, the altitude rounded to the text's decimals, leaves the point's
// own: the table keeps the surveyed value, its case and accents). A point whose block was erased
// is read from a point block of the drawing of its name that no point of the set's tables shows,
// when there is one; else it leaves the table. A point without block, or whose block is no point
// block, keeps what it held. Each point changed is said on the command line with what changed.
// The name index is rebuilt. The number of points changed.
int rafraichirDepuisBlocs(listePointsDuDessin& table);
// rafraichirDepuisBlocs of `table`, then of every other table of the set in use (a block may show
// a point of several tables); "rien à reprendre" said when no table changed.
void rafraichirTables(listePointsDuDessin& table);
