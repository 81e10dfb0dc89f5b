// The set of point tables in use, read from and written to the drawing's record.
#include "stockageTopo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "db/dbapserv.h"
#include "db/dbid.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "projetsTopo.h"
#include "recordsMisDeCote.h"
#include "Topo/Codes/tableCodification.h"
#include "Topo/Points/annulationTables.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "annulationTablesPoints.h"
#include "codesDessin.h"
#include "listePointsDuDessin.h"

projetsTopo* tablesPoints = nullptr;

namespace {

// Whether the set in use is stored when its drawing is saved.
int sauvegardeTopo = 0;
// The drawing the set in use goes with.
AcDbDatabase* dessinTables = nullptr;

// A record of the drawings, with the drawings where it could not be read: it is kept as it is
// until the drawing is saved (then moved aside) or closes.
struct recordTopo {
  const char* cle;
  // What is said when it cannot be read (its name aside given), when it cannot be moved aside,
  // when it was (its name aside given), and when the session's data cannot be stored.
  const char* illisible;
  const char* gardeTel;
  const char* misDeCote;
  const char* nonEnregistre;
  std::vector<const AcDbDatabase*> illisibles;

  bool estIllisible(const AcDbDatabase* database) const {
    return std::find(illisibles.begin(), illisibles.end(), database) != illisibles.end();
  }
  void noterIllisible(const AcDbDatabase* database) {
    if (!estIllisible(database)) illisibles.push_back(database);
  }
  void oublier(const AcDbDatabase* database) {
    illisibles.erase(std::remove(illisibles.begin(), illisibles.end(), database), illisibles.end());
  }
};
recordTopo recordPoints{
    RIZIZIDI_CLE_DONNEES_TOPO,
    "\nDonnées Topo du dessin illisibles : elles ne sont pas chargées ; à l'enregistrement elles seront gardées à "
    "part sous « %s » et les tables en cours enregistrées.",
    "\nDonnées Topo du dessin illisibles : elles sont gardées sans modification, les tables en cours ne sont pas "
    "enregistrées.",
    "\nDonnées Topo illisibles gardées à part sous « %s » ; les tables en cours sont enregistrées.",
    "\nDonnées Topo non enregistrées : le dessin garde les précédentes.",
    {}};
recordTopo recordCodes{
    RIZIZIDI_CLE_CODES_TOPO,
    "\nCodes des points du dessin illisibles : ils ne sont pas repris ; à l'enregistrement ils seront gardés à part "
    "sous « %s » et les codes des points en cours enregistrés.",
    "\nCodes des points du dessin illisibles : ils sont gardés sans modification, les codes des points en cours ne "
    "sont pas enregistrés.",
    "\nCodes des points illisibles gardés à part sous « %s » ; les codes des points en cours sont enregistrés.",
    "\nCodes des points non enregistrés : le dessin garde les précédents.",
    {}};

AcDbObjectId calqueZero(AcDbDatabase* database) {
  AcDbObjectId id;
  if (getOrCreateLayer("0", &id, 7, database) != Acad::eOk) id.setNull();
  return id;
}

AcDbDatabase* dessinDeTravail() { return acdbHostApplicationServices()->workingDatabase(); }

// The record's chain into `chain`: false when the drawing holds none (nothing stored); a record
// whose data could not be decoded gives true and an empty chain.
bool lireRecord(AcDbObjectId calque, const recordTopo& record, CResbuf& chain, bool& indechiffrable) {
  chain.attach(loadXrecordFromExtDict(calque, record.cle));
  // A record the drawing file held but whose data could not be decoded is no xrecord.
  indechiffrable = etatRecordExtDict(calque, record.cle) == etatRecord::autre;
  return chain.getHead() != nullptr || indechiffrable;
}

// The record could not be read: noted, and said.
void direIllisible(AcDbDatabase* database, AcDbObjectId calque, recordTopo& record) {
  record.noterIllisible(database != nullptr ? database : dessinDeTravail());
  acutPrintf(record.illisible, nomMisDeCote(calque, record.cle).GetString());
}

// The codes the drawing keeps for its points: those the library lacks join it.
void lireCodesDuDessin(AcDbDatabase* database, AcDbObjectId calque) {
  CResbuf chain;
  bool indechiffrable = false;
  if (!lireRecord(calque, recordCodes, chain, indechiffrable)) return;
  std::vector<definitionCode> lus;
  if (indechiffrable || !lireCodesDessin(chain, lus)) {
    direIllisible(database, calque, recordCodes);
    return;
  }
  if (bibliothequeCodes == nullptr) return;
  const std::vector<int> ajoutes = reprendreCodesDessin(lus, *bibliothequeCodes);
  if (ajoutes.empty()) return;
  acutPrintf("\nCodes des points du dessin absents de la bibliothèque, repris du dessin :");
  for (int code : ajoutes)
    acutPrintf(" %d (%s)", code, bibliothequeCodes->codes[bibliothequeCodes->indexDuCode(code)].libelle.GetString());
  acutPrintf(".");
}

// Stores `chain` as the record of the working drawing, a record that could not be read moved
// aside first; each refusal said. The drawing keeps its former record when this one cannot be
// stored.
void enregistrerRecord(AcDbDatabase* dessin, AcDbObjectId calque, recordTopo& record, CResbuf& chain) {
  if (record.estIllisible(dessin)) {
    // The unreadable record moves aside, its data untouched, so that the data of this session
    // are saved without losing it.
    CString nom;
    const Acad::ErrorStatus es = mettreDeCoteRecord(calque, record.cle, nom);
    if (es != Acad::eOk && es != Acad::eKeyNotFound) {
      acutPrintf("%s", record.gardeTel);
      return;
    }
    record.oublier(dessin);
    if (es == Acad::eOk) acutPrintf(record.misDeCote, nom.GetString());
  }
  if (saveXrecordInExtDict(calque, record.cle, chain.getHead()) != Acad::eOk) acutPrintf("%s", record.nonEnregistre);
}

// The names of the points of `table` that `garder` refuses; the table keeps the others, in their
// order.
template <typename Garder>
std::vector<std::string> retirerPoints(listePointsDuDessin& table, Garder garder) {
  std::vector<std::string> retires;
  CArray<pointDuDessin, pointDuDessin&> gardes;
  for (pointDuDessin& p : table.points) {
    if (garder(p)) gardes.Add(p);
    else retires.emplace_back(p.getNomPoint());
  }
  if (retires.empty()) return retires;
  table.points.RemoveAll();
  table.indexNoms.RemoveAll();
  for (pointDuDessin& p : gardes) table.Ajouter(p);
  return retires;
}

// The points whose block no longer is in the drawing (never placed, or erased before the drawing
// was saved), said when the drawing opens.
void direPointsSansBloc(projetsTopo& set) {
  for (listePointsDuDessin* t : set.tables) {
    std::vector<std::string> noms;
    for (pointDuDessin& p : t->points)
      if (AcDbObjectId(p.block).isNull()) noms.emplace_back(p.getNomPoint());
    if (noms.empty()) continue;
    acutPrintf("\nTable « %s » : %d point(s) sans bloc dans le dessin : %s.", t->nomTable.GetString(),
               static_cast<int>(noms.size()), listeNommee(noms).c_str());
  }
}

}  // namespace

void retirerPointsEffaces(projetsTopo& set) {
  for (listePointsDuDessin* t : set.tables) {
    const std::vector<std::string> retires =
        retirerPoints(*t, [](pointDuDessin& p) { return !AcDbObjectId(p.block).isErased(); });
    if (retires.empty()) continue;
    acutPrintf("\nTable « %s » : %d point(s) dont le bloc a été effacé du dessin retiré(s) de la table : %s.",
               t->nomTable.GetString(), static_cast<int>(retires.size()), listeNommee(retires).c_str());
  }
}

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

AcDbDatabase* dessinDesTables() { return tablesPoints != nullptr ? dessinTables : nullptr; }

void setSrcInfosTopo(AcDbDatabase* database, projetsTopo* set, int save, int load) {
  sauvegardeTopo = save;
  tablesPoints = set;
  dessinTables = set == nullptr ? nullptr : database != nullptr ? database : dessinDeTravail();
  // Between calls, a set given or read from the drawing is pictured anew at the next call.
  annulationDesTables().oublier();
  if (load == 0 || set == nullptr) return;
  const AcDbObjectId calque = calqueZero(database);
  CResbuf chain;
  bool indechiffrable = false;
  const bool stocke = lireRecord(calque, recordPoints, chain, indechiffrable);
  acutPrintf("\nLecture des données Topo");
  lireCodesDuDessin(database, calque);
  if (!stocke) {
    set->reset();  // nothing stored
    return;
  }
  if (!indechiffrable && set->LoadFromXrecord(chain)) {
    direPointsSansBloc(*set);
    return;
  }
  direIllisible(database, calque, recordPoints);
}

void purgeInfosTopo() {
  AcDbDatabase* dessin = dessinDeTravail();
  for (recordTopo* record : {&recordPoints, &recordCodes}) {
    saveXrecordInExtDict(calqueZero(dessin), record->cle, nullptr);
    record->oublier(dessin);
  }
}

void sauverTablesPoints() {
  if (tablesPoints == nullptr) return;
  // The tables the drawing goes with (an UNDO since the last call may have taken some back), and
  // what the save changes in them going back with an UNDO of the save.
  annulationTablesPoints garde;
  if (sauvegardeTopo != 0) retirerPointsEffaces(*tablesPoints);
  AcDbDatabase* dessin = dessinDeTravail();
  const AcDbObjectId calque = calqueZero(dessin);
  // Not to be saved in this drawing: both records stay empty, dropping what was stored before.
  CResbuf points, codes;
  if (sauvegardeTopo != 0 && !tablesPoints->SaveToXrecord(points)) {
    acutPrintf("%s", recordPoints.nonEnregistre);
    return;
  }
  enregistrerRecord(dessin, calque, recordPoints, points);
  if (sauvegardeTopo != 0 && !ecrireCodesDessin(*tablesPoints, bibliothequeCodes, codes)) {
    acutPrintf("%s", recordCodes.nonEnregistre);
    return;
  }
  enregistrerRecord(dessin, calque, recordCodes, codes);
}

void oublierDessinTopo(AcDbDatabase* database) {
  for (recordTopo* record : {&recordPoints, &recordCodes}) {
    if (database == nullptr) record->illisibles.clear();
    else record->oublier(database);
  }
}

annulationTables& annulationDesTables() {
  static annulationTables annulation;
  return annulation;
}
