// The names of points about to be placed in a table: checked against each other and against the
// table's before anything is placed, and the table's points they replace said once placed.
#pragma once

#include <string>
#include <vector>

#include "compat/cstring.h"
#include "pointDuDessin.h"

class listePointsDuDessin;

// Whether points of these names can all be placed in `table` (null: checked against each other
// only): no two names become one once cut to nine characters, and no cut name takes the name of a
// point the table holds, which may be another point whose name starts alike. Otherwise the
// refusal is given through zrRefuseInput (a script stops at that line), starting with `aucun`
// ("Aucun point placé"), naming the names and the table's points, ending with `remede`; false.
bool nomsPlacables(listePointsDuDessin* table, const std::vector<CString>& noms, const char* aucun,
                   const char* remede);

// The names of `noms` cut to nine characters, "CHFT3_LONGNOM → CHFT3_LON", in their order.
std::vector<std::string> nomsCoupes(const std::vector<CString>& noms);

// The points of a table that placing points of some names replaces: taken before placing, said
// after it.
class pointsRemplaces {
 public:
  // The table's points of the names' keys (names cut to nine characters), as they are now.
  pointsRemplaces(listePointsDuDessin& table, const std::vector<CString>& noms);
  // "N point(s) existant(s) remplacé(s) : ..." on a line of its own, naming each point taken
  // before whose block has changed since, with how far it moved in plan and, when both have one,
  // how its altitude changed; nothing when none was replaced.
  void dire() const;

 private:
  listePointsDuDessin& table_;
  std::vector<pointDuDessin> avant_;
};
