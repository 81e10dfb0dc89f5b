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
#include "recordsMisDeCote.h"

projetsTopo* tablesPoints = nullptr;

namespace {

// Whether the set in use is stored when its drawing is saved.
int sauvegardeTopo = 0;
// Drawings whose record could not be read: it is kept as it is until the drawing closes.
std::vector<const AcDbDatabase*> dessinsIllisibles;

bool estIllisible(const AcDbDatabase* database) {
  return std::find(dessinsIllisibles.begin(), dessinsIllisibles.end(), database) != dessinsIllisibles.end();
}

AcDbObjectId calqueZero(AcDbDatabase* database) {
  AcDbObjectId id;
  if (getOrCreateLayer("0", &id, 7, database) != Acad::eOk) id.setNull();
  return id;
}

AcDbDatabase* dessinDeTravail() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

projetsTopo* projetsEnCours() {
  if (tablesPoints == nullptr) {
    acutPrintf("\nPas de tables de points : il faut un dessin courant et le module terrain chargé.");
  }
  return tablesPoints;
}

listePointsDuDessin* tableEnCours() {
  projetsTopo* projets = projetsEnCours();
  if (projets == nullptr) return nullptr;
  listePointsDuDessin* table = projets->currTable();
  if (table == nullptr) acutPrintf("\nPas de table de points courante.");
  return table;
}

void setSrcInfosTopo(AcDbDatabase* database, projetsTopo* set, int save, int load) {
  sauvegardeTopo = save;
  tablesPoints = set;
  if (load == 0 || set == nullptr) return;
  const AcDbObjectId calque = calqueZero(database);
  CResbuf chain;
  chain.attach(loadXrecordFromExtDict(calque, CLE_DONNEES_TOPO));
  acutPrintf("\nLecture des données Topo");
  // A record the drawing file held but whose data could not be decoded is no xrecord.
  const bool indechiffrable = etatRecordExtDict(calque, CLE_DONNEES_TOPO) == etatRecord::autre;
  if (chain.getHead() == nullptr && !indechiffrable) {
    set->reset();  // nothing stored
    return;
  }
  if (!indechiffrable && set->LoadFromXrecord(chain)) return;
  const AcDbDatabase* dessin = database != nullptr ? database : dessinDeTravail();
  if (!estIllisible(dessin)) dessinsIllisibles.push_back(dessin);
  acutPrintf("\nDonnées Topo du dessin illisibles : elles ne sont pas chargées ; à l'enregistrement elles seront "
             "gardées à part sous « %s » et les tables en cours enregistrées.",
             nomMisDeCote(calque, CLE_DONNEES_TOPO).GetString());
}

void purgeInfosTopo() {
  AcDbDatabase* dessin = dessinDeTravail();
  saveXrecordInExtDict(calqueZero(dessin), CLE_DONNEES_TOPO, nullptr);
  dessinsIllisibles.erase(std::remove(dessinsIllisibles.begin(), dessinsIllisibles.end(), dessin),
                          dessinsIllisibles.end());
}

void sauverTablesPoints() {
  if (tablesPoints == nullptr) return;
  AcDbDatabase* dessin = dessinDeTravail();
  const AcDbObjectId calque = calqueZero(dessin);
  CResbuf chain;
  if (sauvegardeTopo != 0 && !tablesPoints->SaveToXrecord(chain)) {
    acutPrintf("\nDonnées Topo non enregistrées : le dessin garde les précédentes.");
    return;
  }
  if (estIllisible(dessin)) {
    // The unreadable record moves aside, its data untouched, so that the tables of this session
    // are saved without losing it.
    CString nom;
    const Acad::ErrorStatus es = mettreDeCoteRecord(calque, CLE_DONNEES_TOPO, nom);
    if (es != Acad::eOk && es != Acad::eKeyNotFound) {
      acutPrintf("\nDonnées Topo du dessin illisibles : elles sont gardées sans modification, les tables en cours "
                 "ne sont pas enregistrées.");
      return;
    }
    oublierDessinTopo(dessin);
    if (es == Acad::eOk)
      acutPrintf("\nDonnées Topo illisibles gardées à part sous « %s » ; les tables en cours sont enregistrées.",
                 nom.GetString());
  }
  if (saveXrecordInExtDict(calque, CLE_DONNEES_TOPO, chain.getHead()) != Acad::eOk) {
    acutPrintf("\nDonnées Topo non enregistrées : le dessin garde les précédentes.");
  }
}

void oublierDessinTopo(AcDbDatabase* database) {
  if (database == nullptr) {
    dessinsIllisibles.clear();
    return;
  }
  dessinsIllisibles.erase(std::remove(dessinsIllisibles.begin(), dessinsIllisibles.end(), database),
                          dessinsIllisibles.end());
}
