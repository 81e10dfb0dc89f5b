// Cross-section type models: the default table, lookups, project-file and record sections, and
// the debug dumps.
#include "tableModelesPtravType.h"

#include <utility>

#include "CResbuf.h"
#include "comptesStockes.h"
#include "fichierTague.h"
#include "texteUtil.h"

// Identifier of the default model. Every table construction sets it back to the routes model's.
int idModeleDefautPtrav = kIdModeleRoutes;

namespace {

// Least room each stored item takes, to check counts before reading (nodes of a chain, bytes of
// a tagged file).
constexpr int kNoeudsModele = 5, kNoeudsType = 5, kNoeudsBloc408 = 5, kNoeudsSegment = 6, kNoeudsCouche = 6;
// kOctetsCouche works out to 409 + 8 = 417 bytes a layer. These minimums go to comptePlausible and
// comptePlausibleFichier with each count read.
constexpr long kOctetsModele = 24, kOctetsType = 30, kOctetsBloc408 = 1 + 408, kOctetsForme = 5,
               kOctetsSegment = 44, kOctetsCouche = kOctetsBloc408 + 8;

// Format helpers for the dumps, with one int or one string per pattern.
CString format(const char* modele, int valeur) {
  CString s;
  s.Format(modele, valeur);
  return s;
}

CString format(const char* modele, const char* texte) {
  CString s;
  s.Format(modele, texte);
  return s;
}

}  // namespace

// Types --------------------------------------------------------------------------------------

ptravType::ptravType() = default;

// The type owns the shapes in pts and frees them with it.
ptravType::~ptravType() { supprimerFormes(); }

// Deletes every shape and then empties the array, so no pointer to a freed shape is left. Both
// loaders call it before reading new shapes.
void ptravType::supprimerFormes() {
  for (int i = 0; i < pts.GetSize(); ++i) delete pts[i];
  pts.RemoveAll();
}

// Writes the id, model id and name, then the records, then the shapes; each shape is its segment
// count followed by every segment and its attribute. LoadFromFile reads in the same order. Returns
// 0 at the first failed write, with the file partly written.
int ptravType::SaveToFile(int fd) const {
  if (!ecrireIdent(fd, id) || !ecrireIdent(fd, idModele) || !ecrireChaine(fd, nom)) return 0;
  const int nbParams = params.GetSize();
  if (!ecrireEntier(fd, &nbParams)) return 0;
  for (int i = 0; i < nbParams; ++i)
    if (!ecrireBloc(fd, &params.GetAt(i), sizeof(paramsPtravType))) return 0;
  const int nbFormes = pts.GetSize();
  if (!ecrireEntier(fd, &nbFormes)) return 0;
  for (int f = 0; f < nbFormes; ++f) {
    const formePtrav& forme = *pts.GetAt(f);
    const int nbSegments = forme.GetSize();
    if (!ecrireEntier(fd, &nbSegments)) return 0;
    for (int s = 0; s < nbSegments; ++s) {
      const segmentTypePtrav& seg = forme.GetAt(s);
      if (!seg.segment.SaveToFile(fd) || !ecrireEntier(fd, &seg.attribut)) return 0;
    }
  }
  return 1;
}

// Each count is checked before its loop. On a failure, 0 is returned and the records and shapes
// read so far are kept.
int ptravType::LoadFromFile(int fd) {
  if (!lireIdent(fd, id) || !lireIdent(fd, idModele) || !lireChaine(fd, nom)) return 0;
  params.RemoveAll();
  int nbParams = 0;
  if (!lireEntier(fd, &nbParams) || !comptePlausibleFichier(fd, nbParams, kOctetsBloc408)) return 0;
  for (int i = 0; i < nbParams; ++i) {
    paramsPtravType record;
    if (!lireBloc(fd, &record, sizeof record)) return 0;
    params.Add(record);
  }
  supprimerFormes();
  int nbFormes = 0;
  if (!lireEntier(fd, &nbFormes) || !comptePlausibleFichier(fd, nbFormes, kOctetsForme)) return 0;
  for (int f = 0; f < nbFormes; ++f) {
    int nbSegments = 0;
    if (!lireEntier(fd, &nbSegments) || !comptePlausibleFichier(fd, nbSegments, kOctetsSegment)) return 0;
    // The shape is owned by pts before its segments are read, so a failure partway through leaves
    // it to the destructor.
    auto* forme = new formePtrav();
    pts.Add(forme);
    for (int s = 0; s < nbSegments; ++s) {
      segmentTypePtrav seg;
      if (!seg.segment.LoadFromFile(fd) || !lireEntier(fd, &seg.attribut)) return 0;
      forme->Add(seg);
    }
  }
  return 1;
}

// Same sequence as SaveToFile, appended to the chain.
int ptravType::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addIdent(id) || !rb.addIdent(idModele) || !rb.addString(nom)) return 0;
  if (!rb.addInt(params.GetSize())) return 0;
  for (int i = 0; i < params.GetSize(); ++i)
    if (!rb.addBinary(&params.GetAt(i), sizeof(paramsPtravType))) return 0;
  if (!rb.addInt(pts.GetSize())) return 0;
  for (int f = 0; f < pts.GetSize(); ++f) {
    const formePtrav& forme = *pts.GetAt(f);
    if (!rb.addInt(forme.GetSize())) return 0;
    for (int s = 0; s < forme.GetSize(); ++s) {
      const segmentTypePtrav& seg = forme.GetAt(s);
      if (!seg.segment.SaveToXrecord(rb) || !rb.addInt(seg.attribut)) return 0;
    }
  }
  return 1;
}

int ptravType::LoadFromXrecord(CResbuf& rb) {
  if (!rb.getIdent(id) || !rb.getIdent(idModele) || !rb.getString(nom)) return 0;
  params.RemoveAll();
  int nbParams = 0;
  if (!rb.getInt(&nbParams) || !comptePlausible(rb, nbParams, kNoeudsBloc408)) return 0;
  for (int i = 0; i < nbParams; ++i) {
    paramsPtravType record;
    if (!rb.getBinary(&record, sizeof record)) return 0;
    params.Add(record);
  }
  supprimerFormes();
  int nbFormes = 0;
  // A shape needs at least the node holding its count, hence a minimum of 1 where the file check
  // uses kOctetsForme.
  if (!rb.getInt(&nbFormes) || !comptePlausible(rb, nbFormes, 1)) return 0;
  for (int f = 0; f < nbFormes; ++f) {
    int nbSegments = 0;
    if (!rb.getInt(&nbSegments) || !comptePlausible(rb, nbSegments, kNoeudsSegment)) return 0;
    auto* forme = new formePtrav();
    pts.Add(forme);
    for (int s = 0; s < nbSegments; ++s) {
      segmentTypePtrav seg;
      if (!seg.segment.LoadFromXrecord(rb) || !rb.getInt(&seg.attribut)) return 0;
      forme->Add(seg);
    }
  }
  return 1;
}

// Logs the name and both ids, then one line per shape with its segment count, one level deeper.
void ptravType::dump(int niveau) const {
  logDebugInfo(niveau, "Ptrav Type {");
  logDebugInfo(niveau, format("Nom= [%s]", nom.GetString()));
  logDebugInfo(niveau, format("Id= %d", id.getValue()));
  logDebugInfo(niveau, format("Id Parent= %d", idModele.getValue()));
  logDebugInfo(niveau, format("taille de pts= %d", pts.GetSize()));
  for (int f = 0; f < pts.GetSize(); ++f) {
    CString ligne;
    ligne.Format("element %d de pts contient %d segments", f, pts.GetAt(f)->GetSize());
    logDebugInfo(niveau + 1, ligne);
  }
  logDebugInfo(niveau, "}");
}

// Type lists ---------------------------------------------------------------------------------

int listePtravTypes::ajouterNouveau() { return types.Add(new ptravType()); }

// Deletes the owned types, then empties the array.
void listePtravTypes::vider() {
  for (int i = 0; i < types.GetSize(); ++i) delete types[i];
  types.RemoveAll();
}

int listePtravTypes::SaveToFile(int fd) const {
  const int n = types.GetSize();
  if (!ecrireEntier(fd, &n)) return 0;
  for (int i = 0; i < n; ++i)
    if (!types.GetAt(i)->SaveToFile(fd)) return 0;
  return 1;
}

// The list is emptied after the count is read but before it is checked, so a bad count leaves it
// empty. Each new type is in the list before it loads, so a failure leaves it there, partly read.
int listePtravTypes::LoadFromFile(int fd) {
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  vider();
  if (!comptePlausibleFichier(fd, n, kOctetsType)) return 0;
  for (int i = 0; i < n; ++i)
    if (!types[ajouterNouveau()]->LoadFromFile(fd)) return 0;
  return 1;
}

int listePtravTypes::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(types.GetSize())) return 0;
  for (int i = 0; i < types.GetSize(); ++i)
    if (!types.GetAt(i)->SaveToXrecord(rb)) return 0;
  return 1;
}

// Same steps as LoadFromFile, with kNoeudsType nodes as the minimum per type.
int listePtravTypes::LoadFromXrecord(CResbuf& rb) {
  int n = 0;
  if (!rb.getInt(&n)) return 0;
  vider();
  if (!comptePlausible(rb, n, kNoeudsType)) return 0;
  for (int i = 0; i < n; ++i)
    if (!types[ajouterNouveau()]->LoadFromXrecord(rb)) return 0;
  return 1;
}

// Logs the count, then each type under its index, one level deeper.
void listePtravTypes::dump(int niveau) const {
  logDebugInfo(niveau, "Liste des Ptrav Type : {");
  logDebugInfo(niveau, format("%d Elements dans la liste:", types.GetSize()));
  for (int i = 0; i < types.GetSize(); ++i) {
    logDebugInfo(niveau, format("Ptrav type N° %d :", i));
    types.GetAt(i)->dump(niveau + 1);
  }
  logDebugInfo(niveau, "}");
}

// Models -------------------------------------------------------------------------------------

modelePtravType::modelePtravType(int n) {
  // Each of the n layers starts with an empty name and a default record.
  for (int i = 0; i < n; ++i) ajouterCouche("", nullptr);
}

// Keeps nomsCouches, paramsDefaut and nbCouches the same length. A null name gives "", a null
// record gives a default one, and the new count is returned (the fourth call returns 4).
int modelePtravType::ajouterCouche(const char* nomCouche, const paramsPtravType* record) {
  nomsCouches.Add(nomCouche != nullptr ? nomCouche : "");
  paramsDefaut.Add(record != nullptr ? *record : paramsPtravType());
  return ++nbCouches;
}

const char* modelePtravType::getNomCouche(int i) const {
  // An index outside 0..nbCouches-1 gives a marker text instead of reaching the arrays.
  if (i < 0 || i >= nbCouches) return " *** erreur ***";
  return nomsCouches.GetAt(i).GetString();
}

// The caller owns the new type. It gets this model's id, a copy of each default record and one
// empty shape per layer, so params and pts match the layer count. Its own id is left as
// constructed.
ptravType* modelePtravType::nouveauType() const {
  auto* type = new ptravType();
  type->idModele = id;
  for (int i = 0; i < nbCouches; ++i) {
    type->params.Add(paramsDefaut.GetAt(i));
    type->pts.Add(new formePtrav());
  }
  return type;
}

void modelePtravType::vider() {
  // Records, names and count are reset together so they stay in step.
  paramsDefaut.RemoveAll();
  nomsCouches.RemoveAll();
  nbCouches = 0;
}

int modelePtravType::SaveToFile(int fd) const {
  // The layer count and elems come before the layers, then all records, then all names, in two
  // separate runs of nbCouches each.
  if (!ecrireIdent(fd, id) || !ecrireChaine(fd, nom) || !ecrireEntier(fd, &nbCouches)) return 0;
  if (!elems.SaveToFile(fd)) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!ecrireBloc(fd, &paramsDefaut.GetAt(i), sizeof(paramsPtravType))) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!ecrireChaine(fd, nomsCouches.GetAt(i))) return 0;
  return 1;
}

int modelePtravType::LoadFromFile(int fd) {
  int n = 0;
  if (!lireIdent(fd, id) || !lireChaine(fd, nom) || !lireEntier(fd, &n)) return 0;
  // The count is checked before elems is read, and the old layers stay until vider, so a failure
  // up to that point keeps them.
  if (!comptePlausibleFichier(fd, n, kOctetsCouche)) return 0;
  if (!elems.LoadFromFile(fd)) return 0;
  vider();
  for (int i = 0; i < n; ++i) {
    paramsPtravType record;
    if (!lireBloc(fd, &record, sizeof record)) return 0;
    paramsDefaut.Add(record);
  }
  for (int i = 0; i < n; ++i) {
    CString nomCouche;
    // A missing name trims the records to the names already read. With n = 4 and the third name
    // failing, both arrays and nbCouches end at 2.
    if (!lireChaine(fd, nomCouche)) {
      paramsDefaut.SetSize(nomsCouches.GetSize());
      nbCouches = nomsCouches.GetSize();
      return 0;
    }
    nomsCouches.Add(nomCouche);
    nbCouches = nomsCouches.GetSize();
  }
  // Sizes already agree here; the call holds paramsDefaut at nbCouches.
  paramsDefaut.SetSize(nbCouches);
  return 1;
}

int modelePtravType::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addIdent(id) || !rb.addString(nom) || !rb.addInt(nbCouches)) return 0;
  if (!elems.SaveToXrecord(rb)) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!rb.addBinary(&paramsDefaut.GetAt(i), sizeof(paramsPtravType))) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!rb.addString(nomsCouches.GetAt(i))) return 0;
  return 1;
}

// Same steps as LoadFromFile on the chain, with kNoeudsCouche nodes per layer.
int modelePtravType::LoadFromXrecord(CResbuf& rb) {
  int n = 0;
  if (!rb.getIdent(id) || !rb.getString(nom) || !rb.getInt(&n)) return 0;
  if (!comptePlausible(rb, n, kNoeudsCouche)) return 0;
  if (!elems.LoadFromXrecord(rb)) return 0;
  vider();
  for (int i = 0; i < n; ++i) {
    paramsPtravType record;
    if (!rb.getBinary(&record, sizeof record)) return 0;
    paramsDefaut.Add(record);
  }
  for (int i = 0; i < n; ++i) {
    CString nomCouche;
    if (!rb.getString(nomCouche)) {
      paramsDefaut.SetSize(nomsCouches.GetSize());
      nbCouches = nomsCouches.GetSize();
      return 0;
    }
    nomsCouches.Add(nomCouche);
    nbCouches = nomsCouches.GetSize();
  }
  paramsDefaut.SetSize(nbCouches);
  return 1;
}

// Logs name, id and count, each layer's name one level deeper, then elems' own dump.
void modelePtravType::dump(int niveau) const {
  logDebugInfo(niveau, "Modele PtravType {");
  logDebugInfo(niveau, format("Nom =[%s]", nom.GetString()));
  logDebugInfo(niveau, format("Id =%d", id.getValue()));
  logDebugInfo(niveau, format("NbCouches =%d", nbCouches));
  logDebugInfo(niveau, "Couches : {");
  for (int i = 0; i < nbCouches; ++i) {
    CString ligne;
    ligne.Format("Couche N° %d [%s]", i, nomsCouches.GetAt(i).GetString());
    logDebugInfo(niveau + 1, ligne);
  }
  logDebugInfo(niveau + 1, "}");
  logDebugInfo(niveau, "Elements (elems):");
  elems.dump(niveau + 1);
  logDebugInfo(niveau, "}");
}

// The table ----------------------------------------------------------------------------------

tableModelesPtravType::tableModelesPtravType() {
  // Every table starts with the routes model and its four layers, and resets idModeleDefautPtrav
  // to it.
  auto* routes = new modelePtravType(0);
  routes->id = identifiant(kIdModeleRoutes);
  routes->nom = "Profils Routes";
  for (const char* couche : {"Assise", "Projet", "Projet Fini", "Decapage"}) routes->ajouterCouche(couche, nullptr);
  modeles.Add(routes);
  idModeleDefautPtrav = kIdModeleRoutes;
}

// Deletes every model, the routes model included.
void tableModelesPtravType::supprimerTout() {
  for (int i = 0; i < modeles.GetSize(); ++i) delete modeles[i];
  modeles.RemoveAll();
}

// Deletes from the last model down to index 1, keeping the first, which is the routes model in a
// freshly built table. Going backwards keeps the indices still to visit valid. A table of 0 or 1
// model is left unchanged.
void tableModelesPtravType::reset() {
  for (int i = modeles.GetSize() - 1; i >= 1; --i) {
    delete modeles[i];
    modeles.RemoveAt(i);
  }
}

// Linear search that returns the first model with that id, or null when there is none.
modelePtravType* tableModelesPtravType::getModele(const identifiant& idModele) const {
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (modeles.GetAt(i)->id == idModele) return modeles.GetAt(i);
  return nullptr;
}

// Swaps the pointer arrays only. Each model keeps its address and now belongs to the other table;
// restaurerDonnees relies on this to put a table read aside in place.
void tableModelesPtravType::echanger(tableModelesPtravType& autre) {
  CArray<modelePtravType*, modelePtravType*> tampon;
  tampon.Copy(modeles);
  modeles.Copy(autre.modeles);
  autre.modeles.Copy(tampon);
}

int tableModelesPtravType::SaveToFile(int fd) const {
  const int n = modeles.GetSize();
  if (!ecrireEntier(fd, &n)) return 0;
  for (int i = 0; i < n; ++i)
    if (!modeles.GetAt(i)->SaveToFile(fd)) return 0;
  return 1;
}

// The table is emptied first, routes model included, so after a failure it holds only the models
// fully read. The model that failed is deleted rather than added.
int tableModelesPtravType::LoadFromFile(int fd) {
  supprimerTout();
  int n = 0;
  if (!lireEntier(fd, &n) || !comptePlausibleFichier(fd, n, kOctetsModele)) return 0;
  for (int i = 0; i < n; ++i) {
    auto* modele = new modelePtravType(0);
    if (!modele->LoadFromFile(fd)) {
      delete modele;
      return 0;
    }
    modeles.Add(modele);
  }
  return 1;
}

int tableModelesPtravType::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(modeles.GetSize())) return 0;
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (!modeles.GetAt(i)->SaveToXrecord(rb)) return 0;
  return 1;
}

// Same steps on the chain, with kNoeudsModele nodes per model.
int tableModelesPtravType::LoadFromXrecord(CResbuf& rb) {
  supprimerTout();
  int n = 0;
  if (!rb.getInt(&n) || !comptePlausible(rb, n, kNoeudsModele)) return 0;
  for (int i = 0; i < n; ++i) {
    auto* modele = new modelePtravType(0);
    if (!modele->LoadFromXrecord(rb)) {
      delete modele;
      return 0;
    }
    modeles.Add(modele);
  }
  return 1;
}

// Dumps every model one level deeper between the braces.
void tableModelesPtravType::dump(int niveau) const {
  logDebugInfo(niveau, "Table Modeles PtravType {");
  for (int i = 0; i < modeles.GetSize(); ++i) modeles.GetAt(i)->dump(niveau + 1);
  logDebugInfo(niveau, "}");
}
