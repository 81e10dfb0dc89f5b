// The set of point tables in use, read from and written to the drawing's record.
#include "stockageTopo.h"

#include <algorithm>
#include <vector>

#include "CResbuf.h"
#include "db/dbapserv.h"
#include "db/dbid.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "projetsTopo.h"

// The set of point tables every survey-point operation works on; setSrcInfosTopo replaces it, and
// it is null until it does.
projetsTopo* tablesPoints = nullptr;

namespace {

// Whether the set in use is stored when its drawing is saved.
int sauvegardeTopo = 0;
// Drawings whose record could not be read: it is kept as it is until the drawing closes.
std::vector<const AcDbDatabase*> dessinsIllisibles;

// A linear search by address, so a drawing counts as unreadable only while its own database
// pointer is in the list.
bool estIllisible(const AcDbDatabase* database) {
  return std::find(dessinsIllisibles.begin(), dessinsIllisibles.end(), database) != dessinsIllisibles.end();
}

// The survey records hang off the extension dictionary of layer "0", created with colour 7 when
// missing; a null id is returned when the layer can be neither found nor made.
AcDbObjectId calqueZero(AcDbDatabase* database) {
  AcDbObjectId id;
  if (getOrCreateLayer("0", &id, 7, database) != Acad::eOk) id.setNull();
  return id;
}

AcDbDatabase* dessinDeTravail() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// Callers only need to test for null: the reason is already printed on the command line.
projetsTopo* projetsEnCours() {
  if (tablesPoints == nullptr) {
    acutPrintf("\nPas de tables de points : il faut un dessin courant et le module terrain chargé.");
  }
  return tablesPoints;
}

// Null in two cases, each reported: no set in use, or a set without current table (after
// removeAll).
listePointsDuDessin* tableEnCours() {
  projetsTopo* projets = projetsEnCours();
  if (projets == nullptr) return nullptr;
  listePointsDuDessin* table = projets->currTable();
  if (table == nullptr) acutPrintf("\nPas de table de points courante.");
  return table;
}

// The save flag and the set are stored before any loading, so with `load` 0, or a null set, the
// set is in use at once and nothing is read.
void setSrcInfosTopo(AcDbDatabase* database, projetsTopo* set, int save, int load) {
  sauvegardeTopo = save;
  tablesPoints = set;
  if (load == 0 || set == nullptr) return;
  CResbuf chain;
  chain.attach(loadXrecordFromExtDict(calqueZero(database), CLE_DONNEES_TOPO));
  acutPrintf("\nLecture des données Topo");
  if (chain.getHead() == nullptr) {
    set->reset();  // nothing stored
    return;
  }
  if (set->LoadFromXrecord(chain)) return;
  // A null database stands for the working drawing, the same one sauverTablesPoints and
  // purgeInfosTopo test, so the mark keeps that drawing's record from being overwritten.
  const AcDbDatabase* dessin = database != nullptr ? database : dessinDeTravail();
  if (!estIllisible(dessin)) dessinsIllisibles.push_back(dessin);
  acutPrintf("\nDonnées Topo du dessin illisibles : elles y restent telles quelles et ne sont pas chargées.");
}

// Once the record is emptied there is nothing left to protect, so the drawing is dropped from the
// unreadable list and the next save writes again.
void purgeInfosTopo() {
  AcDbDatabase* dessin = dessinDeTravail();
  saveXrecordInExtDict(calqueZero(dessin), CLE_DONNEES_TOPO, nullptr);
  dessinsIllisibles.erase(std::remove(dessinsIllisibles.begin(), dessinsIllisibles.end(), dessin),
                          dessinsIllisibles.end());
}

void sauverTablesPoints() {
  if (tablesPoints == nullptr) return;
  AcDbDatabase* dessin = dessinDeTravail();
  if (estIllisible(dessin)) {
    acutPrintf("\nDonnées Topo du dessin illisibles : elles sont gardées sans modification.");
    return;
  }
  CResbuf chain;
  // With saving off, the chain stays empty and the record is still written with it, so no stale
  // tables remain in the drawing.
  if (sauvegardeTopo != 0 && !tablesPoints->SaveToXrecord(chain)) {
    acutPrintf("\nDonnées Topo non enregistrées : le dessin garde les précédentes.");
    return;
  }
  if (saveXrecordInExtDict(calqueZero(dessin), CLE_DONNEES_TOPO, chain.getHead()) != Acad::eOk) {
    acutPrintf("\nDonnées Topo non enregistrées : le dessin garde les précédentes.");
  }
}

// A null database forgets every drawing at once; otherwise only that one.
void oublierDessinTopo(AcDbDatabase* database) {
  if (database == nullptr) {
    dessinsIllisibles.clear();
    return;
  }
  dessinsIllisibles.erase(std::remove(dessinsIllisibles.begin(), dessinsIllisibles.end(), database),
                          dessinsIllisibles.end());
}
