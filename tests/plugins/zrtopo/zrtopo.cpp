// The test plug-in holding the point tables of each drawing: a set per document, handed to the
// survey points on every document switch (read from the drawing when the document is created)
// and stored with the drawing. LISP: (zrtopo_tables) lists the tables in use; (zrtopo_ajouter
// "table" "name" code x y z) adds a point, making the table current (created when absent);
// (zrtopo_importer) imports into the current table the points of the entities the person selects,
// of every kind, as the survey points' dialog does.
#include <map>
#include <memory>

#include "app/docman.h"
#include "app/rxapp.h"
#include "db/dbid.h"
#include "lisp/lisp.h"
#include "projetsTopo.h"
#include "tableFonctionsLisp.h"

ZR_PLUGIN_VERSION()

namespace {

std::map<AcApDocument*, std::unique_ptr<projetsTopo>> ensembles;

void activer(AcApDocument* doc, int lire) {
  auto it = ensembles.find(doc);
  if (it != ensembles.end()) setSrcInfosTopo(doc->database(), it->second.get(), 1, lire);
}

void ajouterDocument(AcApDocument* doc) {
  ensembles[doc] = std::make_unique<projetsTopo>();
  activer(doc, 1);
}

void retirerDocument(AcApDocument* doc) {
  auto it = ensembles.find(doc);
  if (it == ensembles.end()) return;
  if (tablesPoints == it->second.get()) setSrcInfosTopo(nullptr, nullptr, 0, 0);
  ensembles.erase(it);
}

class Documents : public AcApDocManagerReactor {
 public:
  void documentCreated(AcApDocument* doc) override { ajouterDocument(doc); }
  void documentBecameCurrent(AcApDocument* doc) override { activer(doc, 0); }
  void documentToBeDestroyed(AcApDocument* doc) override { retirerDocument(doc); }
};
Documents documents;

// Appends (a b ...) to the chain ending at `*fin`.
void ajouter(resbuf**& fin, resbuf* morceau) {
  *fin = morceau;
  while (*fin != nullptr) fin = &(*fin)->rbnext;
}

int zrtopoTables() {
  if (tablesPoints == nullptr) return acedRetNil();
  resbuf* liste = nullptr;
  resbuf** fin = &liste;
  ajouter(fin, acutBuildList(RTSHORT, tablesPoints->current, 0));
  for (listePointsDuDessin* table : tablesPoints->tables) {
    ajouter(fin, acutBuildList(RTLB, RTSTR, table->nomTable.GetString(), 0));
    for (pointDuDessin& p : table->points) {
      ajouter(fin, acutBuildList(RTLB, RTSTR, p.getNomPoint(), RTSHORT, p.getCode(), RTREAL, p.getX(), RTREAL,
                                 p.getY(), RTREAL, p.getZ(), 0));
      char poignee[17] = "";
      if (!p.getId().isNull()) AcDbObjectId(p.getId()).handle().getIntoAsciiBuffer(poignee);
      ajouter(fin, poignee[0] != '\0' ? acutBuildList(RTSTR, poignee, RTLE, 0) : acutBuildList(RTNIL, RTLE, 0));
    }
    ajouter(fin, acutBuildList(RTLE, 0));
  }
  acedRetList(liste);
  acutRelRb(liste);
  return RTNORM;
}

double nombre(const resbuf* rb) { return rb->restype == RTREAL ? rb->resval.rreal : rb->resval.rint; }

int zrtopoAjouter() {
  const resbuf* a = acedGetArgs();
  const resbuf* args[6];
  for (const resbuf*& arg : args) {
    if (a == nullptr || tablesPoints == nullptr) return acedRetNil();
    arg = a;
    a = a->rbnext;
  }
  if (args[0]->restype != RTSTR || args[1]->restype != RTSTR) return acedRetNil();
  int t = 0;
  while (t < tablesPoints->tables.GetSize() && tablesPoints->tables[t]->nomTable != args[0]->resval.rstring) ++t;
  if (t == tablesPoints->tables.GetSize()) tablesPoints->creerTablePoints(args[0]->resval.rstring);
  tablesPoints->current = t;
  pointDuDessin p;
  AcGePoint3d position(nombre(args[3]), nombre(args[4]), nombre(args[5]));
  p.setParams(args[1]->resval.rstring, position, static_cast<int>(nombre(args[2])));
  tablesPoints->currTable()->Ajouter(p);
  return acedRetT();
}

int zrtopoImporter() {
  if (tablesPoints == nullptr || tablesPoints->currTable() == nullptr) return acedRetNil();
  tablesPoints->currTable()->importFromDrawing(true, true, true, true, true, true, true, true, true);
  return acedRetT();
}

const fonctionLisp kFonctions[] = {
    {"zrtopo_tables", zrtopoTables, kLaisseDonnees, kPointsTopo, "les tables de points en usage", ""},
    {"zrtopo_ajouter", zrtopoAjouter, kChangeDonnees, kPointsTopo, "ajoute un point à une table", ""},
    {"zrtopo_importer", zrtopoImporter, kChangeDonnees, kPointsTopo, "importe les points des entités choisies", ""}};
const tableFonctionsLisp kTable(kFonctions);

}  // namespace

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      acDocManagerPtr()->addReactor(&documents);
      for (AcApDocument* doc : acDocManagerPtr()->documents()) ajouterDocument(doc);
      if (AcApDocument* courant = acDocManagerPtr()->curDocument()) activer(courant, 0);
      break;
    }
    case AcRx::kUnloadAppMsg:
      acDocManagerPtr()->removeReactor(&documents);
      kTable.retirerPartout();
      setSrcInfosTopo(nullptr, nullptr, 0, 0);
      ensembles.clear();
      break;
    case AcRx::kLoadDwgMsg:
      kTable.definir();
      break;
    case AcRx::kUnloadDwgMsg:
      kTable.retirer();
      break;
    case AcRx::kInvkSubrMsg:
      kTable.executer(/*resultatVide=*/false);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
