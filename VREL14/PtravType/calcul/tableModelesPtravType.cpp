// Cross-section type models: the default table, lookups, project-file and record sections, and
// the debug dumps.
#include "tableModelesPtravType.h"

#include <utility>

#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Least room each stored item takes, to check counts before reading: bytes of a tagged file and
// nodes of a chain.
constexpr long kOctetsModele = 24, kOctetsType = 30, kOctetsBloc408 = 1 + 408, kOctetsForme = 5, kOctetsSegment = 44,
               kOctetsCouche = kOctetsBloc408 + 8;
// Each kind of stored item has a least byte size and a least node count, and plausible() receives
// both together with the count it checks, as the readers below do; a layer record counts as 409
// bytes, a layer as 417.
constexpr int kNoeudsModele = 5, kNoeudsType = 5, kNoeudsBloc408 = 5, kNoeudsForme = 1, kNoeudsSegment = 6,
              kNoeudsCouche = 6;

}  // namespace

// Types --------------------------------------------------------------------------------------

ptravType::ptravType() = default;

// Only the shapes are freed here: the layer records are held by value in params.
ptravType::~ptravType() { supprimerFormes(); }

// pts owns its shapes, so each pointer is deleted before the array is emptied; the shapes come
// from nouveauType() or lire().
void ptravType::supprimerFormes() {
  for (int i = 0; i < pts.GetSize(); ++i) delete pts[i];
  pts.RemoveAll();
}

// The order written here is the order lire() reads, so the two must change together. Each writer
// call returns false on failure, and the first failure ends the write with 0, leaving what was
// already written.
template <class Ecrivain>
int ptravType::ecrire(Ecrivain& e) const {
  // The record count comes from params itself, not from the model's layer count.
  if (!e.ident(id) || !e.ident(idModele) || !e.chaine(nom) || !e.entier(params.GetSize())) return 0;
  for (int i = 0; i < params.GetSize(); ++i)
    if (!e.bloc(&params.GetAt(i), sizeof(paramsPtravType))) return 0;
  if (!e.entier(pts.GetSize())) return 0;
  for (int f = 0; f < pts.GetSize(); ++f) {
    const formePtrav& forme = *pts.GetAt(f);
    if (!e.entier(forme.GetSize())) return 0;
    for (int s = 0; s < forme.GetSize(); ++s)
      if (!e.objet(forme.GetAt(s).segment) || !e.entier(forme.GetAt(s).attribut)) return 0;
  }
  return 1;
}

template <class Lecteur>
int ptravType::lire(Lecteur& l) {
  // Fields are overwritten in place, so after a failure the ones already read keep their new
  // values.
  if (!l.ident(id) || !l.ident(idModele) || !l.chaine(nom)) return 0;
  params.RemoveAll();
  int nbParams = 0;
  // plausible() checks the count against the room left before anything is read, so a negative or
  // oversized count fails here.
  if (!l.entier(&nbParams) || !l.plausible(nbParams, kOctetsBloc408, kNoeudsBloc408)) return 0;
  for (int i = 0; i < nbParams; ++i) {
    paramsPtravType record;
    // A record with an infinite or not-a-number real fails the whole read; the records added
    // before it stay in params.
    if (!l.bloc(&record, sizeof record) || !record.valeursFinies()) return 0;
    params.Add(record);
  }
  // The old shapes are freed only once every record has been read.
  supprimerFormes();
  int nbFormes = 0;
  if (!l.entier(&nbFormes) || !l.plausible(nbFormes, kOctetsForme, kNoeudsForme)) return 0;
  for (int f = 0; f < nbFormes; ++f) {
    int nbSegments = 0;
    if (!l.entier(&nbSegments) || !l.plausible(nbSegments, kOctetsSegment, kNoeudsSegment)) return 0;
    // The shape joins pts before its segments are read, so when a segment fails the partly read
    // shape is still owned and freed with the others.
    auto* forme = new formePtrav();
    pts.Add(forme);
    for (int s = 0; s < nbSegments; ++s) {
      segmentTypePtrav seg;
      if (!l.objet(seg.segment) || !l.entier(&seg.attribut)) return 0;
      forme->Add(seg);
    }
  }
  return 1;
}

ZR_SECTIONS_STOCKAGE(ptravType)

void ptravType::dump(int niveau) const {
  logDebugInfo(niveau, "Ptrav Type {");
  logDebugInfo(niveau, formatText("Nom= [%s]", nom.GetString()));
  logDebugInfo(niveau, formatText("Id= %d", id.getValue()));
  logDebugInfo(niveau, formatText("Id Parent= %d", idModele.getValue()));
  logDebugInfo(niveau, formatText("taille de pts= %d", pts.GetSize()));
  // One line per shape, one level deeper, giving its segment count.
  for (int f = 0; f < pts.GetSize(); ++f) {
    CString ligne;
    ligne.Format("element %d de pts contient %d segments", f, pts.GetAt(f)->GetSize());
    logDebugInfo(niveau + 1, ligne);
  }
  logDebugInfo(niveau, "}");
}

// Type lists ---------------------------------------------------------------------------------

int listePtravTypes::ajouterNouveau() { return types.Add(new ptravType()); }

// Linear scan in list order; with duplicate identifiers the first one wins.
int listePtravTypes::indexDe(const identifiant& idType) const {
  for (int i = 0; i < types.GetSize(); ++i)
    if (types.GetAt(i)->id == idType) return i;
  return -1;
}

// The list owns its types, so the type is deleted and any pointer to it held elsewhere is no
// longer usable.
void listePtravTypes::supprimerA(int index) {
  if (index < 0 || index >= types.GetSize()) return;
  delete types[index];
  types.RemoveAt(index);
}

// Same scan as indexDe(), but it yields the pointer; *type changes only when a type is found.
bool listePtravTypes::chercherType(const identifiant& idType, ptravType** type) const {
  for (ptravType* t : types) {
    if (t->id != idType) continue;
    if (type != nullptr) *type = t;
    return true;
  }
  return false;
}

void listePtravTypes::vider() {
  for (int i = 0; i < types.GetSize(); ++i) delete types[i];
  types.RemoveAll();
}

template <class Ecrivain>
int listePtravTypes::ecrire(Ecrivain& e) const {
  if (!e.entier(types.GetSize())) return 0;
  for (int i = 0; i < types.GetSize(); ++i)
    if (!e.objet(*types.GetAt(i))) return 0;
  return 1;
}

template <class Lecteur>
int listePtravTypes::lire(Lecteur& l) {
  int n = 0;
  if (!l.entier(&n)) return 0;
  // The list is emptied before the count is checked, so a count that plausible() rejects leaves
  // the list empty.
  vider();
  if (!l.plausible(n, kOctetsType, kNoeudsType)) return 0;
  // A type that fails halfway stays in the list.
  for (int i = 0; i < n; ++i)
    if (!l.objet(*types[ajouterNouveau()])) return 0;
  return 1;
}

ZR_SECTIONS_STOCKAGE(listePtravTypes)

void listePtravTypes::dump(int niveau) const {
  logDebugInfo(niveau, "Liste des Ptrav Type : {");
  logDebugInfo(niveau, formatText("%d Elements dans la liste:", types.GetSize()));
  for (int i = 0; i < types.GetSize(); ++i) {
    logDebugInfo(niveau, formatText("Ptrav type N° %d :", i));
    types.GetAt(i)->dump(niveau + 1);
  }
  logDebugInfo(niveau, "}");
}

// Models -------------------------------------------------------------------------------------

modelePtravType::modelePtravType(int n) {
  // n layers, each with an empty name and a default record.
  for (int i = 0; i < n; ++i) ajouterCouche("", nullptr);
}

int modelePtravType::ajouterCouche(const char* nomCouche, const paramsPtravType* record) {
  // A null name is stored as an empty string, and on the next line a null record becomes a default
  // one, so both arrays grow together.
  nomsCouches.Add(nomCouche != nullptr ? nomCouche : "");
  paramsDefaut.Add(record != nullptr ? *record : paramsPtravType());
  // nbCouches follows the two arrays; after the fourth call in nouveauModeleRoutes() it returns 4.
  return ++nbCouches;
}

const char* modelePtravType::getNomCouche(int i) const {
  // The bound is nbCouches, not the size of nomsCouches.
  if (i < 0 || i >= nbCouches) return " *** erreur ***";
  return nomsCouches.GetAt(i).GetString();
}

// One copy of each default record and one empty shape per layer, so the type has the sizes that
// verifierApresLecture() requires. The caller owns the result until it passes it to ajouterType().
ptravType* modelePtravType::nouveauType() const {
  auto* type = new ptravType();
  type->idModele = id;
  for (int i = 0; i < nbCouches; ++i) {
    type->params.Add(paramsDefaut.GetAt(i));
    type->pts.Add(new formePtrav());
  }
  return type;
}

// The types in elems are left as they are.
void modelePtravType::vider() {
  paramsDefaut.RemoveAll();
  nomsCouches.RemoveAll();
  nbCouches = 0;
}

template <class Ecrivain>
int modelePtravType::ecrire(Ecrivain& e) const {
  // The types are written right after the layer count, ahead of the default records and the names;
  // lire() keeps this order.
  if (!e.ident(id) || !e.chaine(nom) || !e.entier(nbCouches) || !e.objet(elems)) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!e.bloc(&paramsDefaut.GetAt(i), sizeof(paramsPtravType))) return 0;
  for (int i = 0; i < nbCouches; ++i)
    if (!e.chaine(nomsCouches.GetAt(i))) return 0;
  return 1;
}

template <class Lecteur>
int modelePtravType::lire(Lecteur& l) {
  int n = 0;
  if (!l.ident(id) || !l.chaine(nom) || !l.entier(&n)) return 0;
  // The types in elems are read before the layers are cleared.
  if (!l.plausible(n, kOctetsCouche, kNoeudsCouche) || !l.objet(elems)) return 0;
  vider();
  for (int i = 0; i < n; ++i) {
    paramsPtravType record;
    if (!l.bloc(&record, sizeof record) || !record.valeursFinies()) return 0;
    paramsDefaut.Add(record);
  }
  // The layer count always matches both arrays, also after a failed read.
  for (int i = 0; i < n; ++i) {
    CString nomCouche;
    const bool lu = l.chaine(nomCouche);
    if (lu) nomsCouches.Add(nomCouche);
    nbCouches = nomsCouches.GetSize();
    if (!lu) break;
  }
  // The records are cut or grown to the number of names that were read.
  paramsDefaut.SetSize(nbCouches);
  // The read fails when fewer than n names were read.
  return nbCouches == n ? 1 : 0;
}

ZR_SECTIONS_STOCKAGE(modelePtravType)

void modelePtravType::dump(int niveau) const {
  logDebugInfo(niveau, "Modele PtravType {");
  logDebugInfo(niveau, formatText("Nom =[%s]", nom.GetString()));
  logDebugInfo(niveau, formatText("Id =%d", id.getValue()));
  logDebugInfo(niveau, formatText("NbCouches =%d", nbCouches));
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

modelePtravType* nouveauModeleRoutes() {
  // Built with no layers, then given the four named layers with default records.
  auto* routes = new modelePtravType(0);
  routes->id = identifiant(kIdModeleRoutes);
  routes->nom = "Profils Routes";
  for (const char* couche : {"Assise", "Projet", "Projet Fini", "Decapage"}) routes->ajouterCouche(couche, nullptr);
  return routes;
}

tableModelesPtravType::tableModelesPtravType() {
  // A new table holds the default model at index 0.
  modeles.Add(nouveauModeleRoutes());
}

void tableModelesPtravType::supprimerTout() {
  for (int i = 0; i < modeles.GetSize(); ++i) delete modeles[i];
  modeles.RemoveAll();
}

void tableModelesPtravType::reset() {
  // Deleting from the end means RemoveAt() never shifts a model still waiting to be removed. Index
  // 0 is kept whatever model sits there; its identifier is not checked.
  for (int i = modeles.GetSize() - 1; i >= 1; --i) {
    delete modeles[i];
    modeles.RemoveAt(i);
  }
}

modelePtravType* tableModelesPtravType::getModele(const identifiant& idModele) const {
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (modeles.GetAt(i)->id == idModele) return modeles.GetAt(i);
  return nullptr;
}

listePtravTypes* tableModelesPtravType::getTypesDuModele(const identifiant& idModele) const {
  modelePtravType* modele = getModele(idModele);
  // No model gives null; otherwise the model's own type list.
  return modele != nullptr ? modele->getTypes() : nullptr;
}

ptravType* tableModelesPtravType::getType(const identifiant& idModele, const identifiant& idType) const {
  listePtravTypes* types = getTypesDuModele(idModele);
  ptravType* type = nullptr;
  // type stays null unless chercherType() finds a match.
  return types != nullptr && types->chercherType(idType, &type) ? type : nullptr;
}

ptravType* tableModelesPtravType::chercherTypeParId(int idType) const {
  for (int i = 0; i < modeles.GetSize(); ++i) {
    ptravType* type = nullptr;
    // The plain int is wrapped in an identifiant, and the first model containing that type wins.
    if (modeles.GetAt(i)->getTypes()->chercherType(identifiant(idType), &type)) return type;
  }
  return nullptr;
}

void tableModelesPtravType::supprimerModeleA(int index) {
  if (index < 0 || index >= modeles.GetSize()) return;
  delete modeles[index];
  modeles.RemoveAt(index);
}

// Only the pointers are exchanged, so each table now owns the other's models and none is deleted.
void tableModelesPtravType::echanger(tableModelesPtravType& autre) {
  CArray<modelePtravType*, modelePtravType*> tampon;
  tampon.Copy(modeles);
  modeles.Copy(autre.modeles);
  autre.modeles.Copy(tampon);
}

template <class Ecrivain>
int tableModelesPtravType::ecrire(Ecrivain& e) const {
  if (!e.entier(modeles.GetSize())) return 0;
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (!e.objet(*modeles.GetAt(i))) return 0;
  return 1;
}

template <class Lecteur>
int tableModelesPtravType::lire(Lecteur& l) {
  // Every model is deleted first, the default one included; verifierApresLecture() is what
  // restores it.
  supprimerTout();
  int n = 0;
  if (!l.entier(&n) || !l.plausible(n, kOctetsModele, kNoeudsModele)) return 0;
  for (int i = 0; i < n; ++i) {
    auto* modele = new modelePtravType(0);
    // A model that fails is not yet in modeles, so it is deleted here.
    if (!l.objet(*modele)) {
      delete modele;
      return 0;
    }
    modeles.Add(modele);
  }
  return 1;
}

ZR_SECTIONS_STOCKAGE(tableModelesPtravType)

void tableModelesPtravType::dump(int niveau) const {
  logDebugInfo(niveau, "Table Modeles PtravType {");
  // Each model is dumped one level deeper.
  for (int i = 0; i < modeles.GetSize(); ++i) modeles.GetAt(i)->dump(niveau + 1);
  logDebugInfo(niveau, "}");
}

