// Data sets, the links of documents to them, the document reactor and the current objects.
#include "Donnees/donneesDessin.h"

#include <memory>

#include "CResbuf.h"
#include "Donnees/annulationDonnees.h"
#include "projetsTopo.h"
#include "Donnees/donneesModule.h"
#include "Terrain/modeleTerrainDessin.h"

// Data sets ----------------------------------------------------------------------------------

donneesDuDessin::donneesDuDessin() : projets(std::make_unique<projetsTopo>()) {}

// The destructor empties the data set through vider; the point tables are then freed with the
// unique_ptr that holds them.
donneesDuDessin::~donneesDuDessin() { vider(); }

void donneesDuDessin::vider() {
  profils.supprimerTout();
  numerotation.initialiser();
  typesPtrav.reset();
  paramsRoute.RemoveAll();
  modeles.supprimerTout();
  projets->removeAll();
}

// The same emptying as vider, except that one empty model of kCapaciteModele is added back and the
// point tables get reset rather than removeAll.
void donneesDuDessin::purger() {
  profils.supprimerTout();
  numerotation.initialiser();
  typesPtrav.reset();
  paramsRoute.RemoveAll();
  modeles.supprimerTout();
  modeles.ajouter(new modeleTerrain(kCapaciteModele));
  projets->reset();
}

// The manager --------------------------------------------------------------------------------

gestionDonneesDessins& gestionnaireDonnees() {
  // A function-local static, built at the first call; its destructor runs toutLiberer when the
  // module goes away.
  static gestionDonneesDessins gestion;
  return gestion;
}

// A linear search by document pointer; -1 when the document has no record, which every caller
// tests before indexing.
int gestionDonneesDessins::indiceDocument(const AcApDocument* doc) const {
  for (int i = 0; i < liens.GetSize(); ++i)
    if (liens.GetAt(i).document == doc) return i;
  return -1;
}

int gestionDonneesDessins::indiceDonnees(const identifiant& id) const {
  for (int i = 0; i < donnees.GetSize(); ++i)
    if (donnees.GetAt(i)->id == id) return i;
  return -1;
}

donneesDuDessin* gestionDonneesDessins::donneesParId(const identifiant& id) const {
  const int i = indiceDonnees(id);
  return i >= 0 ? donnees.GetAt(i) : nullptr;
}

donneesDuDessin* gestionDonneesDessins::donneesDocument(const AcApDocument* doc) const {
  const int r = indiceDocument(doc);
  // Null when the document has no record, or when its record names an identifier no data set in
  // donnees carries.
  return r >= 0 ? donneesParId(liens.GetAt(r).idDonnees) : nullptr;
}

lienDocumentDonnees* gestionDonneesDessins::lienDocument(const AcApDocument* doc) {
  const int r = indiceDocument(doc);
  // The pointer goes into liens itself, so any later Add or RemoveAt on liens can move the element
  // it points to.
  return r >= 0 ? &liens.ElementAt(r) : nullptr;
}

int gestionDonneesDessins::compterDocuments(const identifiant& id) const {
  int n = 0;
  for (int i = 0; i < liens.GetSize(); ++i)
    if (liens.GetAt(i).idDonnees == id) ++n;
  return n;
}

void gestionDonneesDessins::ajouterDocument(AcApDocument* doc) {
  lienDocumentDonnees lien;
  auto* d = new donneesDuDessin();
  lien.document = doc;
  lien.idDonnees = d->id;
  // Every drawing name turns both save flags on.
  lien.sauvegardeTopo = lien.sauvegardeMnt = 1;
  donnees.Add(d);
  liens.Add(lien);
}

// A record made here keeps both save flags at 0; documentCreated turns them on when it later finds
// this record.
void gestionDonneesDessins::assurerDocument(AcApDocument* doc) {
  if (indiceDocument(doc) < 0) {
    auto* d = new donneesDuDessin();
    lienDocumentDonnees lien;
    lien.document = doc;
    lien.idDonnees = d->id;
    liens.Add(lien);
    donnees.Add(d);
  }
  activerDocument(doc, 0);
}

void gestionDonneesDessins::retirerDocument(AcApDocument* doc) {
  const int r = indiceDocument(doc);
  if (r < 0) return;
  const identifiant idDonnees = liens.GetAt(r).idDonnees;
  liens.RemoveAt(r);
  // The record is removed before counting, so the count covers only the other documents: with two
  // documents sharing X, closing the first leaves 1 and keeps X, and closing the second leaves 0
  // and frees it.
  if (compterDocuments(idDonnees) > 0) return;
  const int d = indiceDonnees(idDonnees);
  if (d >= 0) liberer(d);
}

void gestionDonneesDessins::liberer(int indice) {
  donneesDuDessin* d = donnees.GetAt(indice);
  // The current objects are recognised as this data set's by the address of its model list; they
  // are cleared before the delete so no current pointer outlives it.
  if (donneesCourantes.modeles == &d->modeles) donneesCourantes = donneesModule();
  if (tablesPoints == d->projets.get()) setSrcInfosTopo(nullptr, nullptr, 0, 0);
  donnees.RemoveAt(indice);
  // Undo pictures are keyed by the profile list's address, so they are forgotten before the
  // delete, while that address still names this data set.
  oublierDonneesLiberees(&d->profils);
  delete d;
}

void gestionDonneesDessins::toutLiberer() {
  while (donnees.GetSize() > 0) liberer(donnees.GetSize() - 1);
  liens.RemoveAll();
}

void gestionDonneesDessins::activerDocument(AcApDocument* doc, int lire) {
  const int r = indiceDocument(doc);
  if (r < 0) return;
  // A copy of the record, so nothing these calls do to liens can invalidate what is read from it.
  const lienDocumentDonnees lien = liens.GetAt(r);
  donneesDuDessin* d = donneesParId(lien.idDonnees);
  if (d == nullptr) return;
  // The survey tables get the point-table save flag and the current objects get the terrain flag;
  // both receive the same lire.
  setSrcInfosTopo(doc->database(), d->projets.get(), lien.sauvegardeTopo, lire);
  publierDonneesCourantes(doc->database(), &d->profils, &d->numerotation, &d->typesPtrav, &d->paramsRoute,
                          &d->modeles, lien.sauvegardeMnt, lire);
}

// Profiles, numbering and types each round-trip through their own chain (save, rewind, load);
// identifiers are never touched, so dst stays the same data set for the documents linked to it.
void gestionDonneesDessins::copierDonnees(donneesDuDessin& dst, donneesDuDessin& src) {
  {
    CResbuf chaine;
    src.profils.SaveToXrecord(chaine);
    chaine.rewind();
    dst.profils.LoadFromXrecord(chaine);
  }
  {
    CResbuf chaine;
    src.numerotation.SaveToXrecord(chaine);
    chaine.rewind();
    dst.numerotation.LoadFromXrecord(chaine);
  }
  {
    CResbuf chaine;
    src.typesPtrav.SaveToXrecord(chaine);
    chaine.rewind();
    dst.typesPtrav.LoadFromXrecord(chaine);
  }
  dst.paramsRoute.RemoveAll();
  for (int i = 0; i < src.paramsRoute.GetSize(); ++i) dst.paramsRoute.Add(src.paramsRoute.GetAt(i));
  dst.modeles.supprimerTout();
  for (int i = 0; i < src.modeles.nbModeles(); ++i) {
    CResbuf chaine;
    SaveToXrecord(*src.modeles.getModele(i), chaine, true);
    // Each model is held by unique_ptr until ajouter takes it, so a throw while loading frees it.
    auto copie = std::make_unique<modeleTerrain>(10);
    chaine.rewind();
    LoadFromXrecord(*copie, chaine, true);
    dst.modeles.ajouter(copie.release());
  }
  {
    CResbuf chaine;
    src.projets->SaveToXrecord(chaine);
    chaine.rewind();
    dst.projets->LoadFromXrecord(chaine);
  }
}

void publierDonneesCourantes(AcDbDatabase* db, listeProfils* profils, parametresNumerotation* numerotation,
                             tableModelesPtravType* typesPtrav, tableauParamsRoute* paramsRoute,
                             listeModelesTerrain* modeles, int sauvegardeMnt, int lire) {
  // Every pointer is set before the read, because lireDonneesDessin does nothing when the current
  // objects are not defined and reads into whatever they point at.
  donneesCourantes.database = db;
  donneesCourantes.profils = profils;
  donneesCourantes.numerotation = numerotation;
  donneesCourantes.typesPtrav = typesPtrav;
  donneesCourantes.paramsRoute = paramsRoute;
  donneesCourantes.modeles = modeles;
  donneesCourantes.sauvegardeMnt = sauvegardeMnt;
  // With lire, reads the temporary record (temporaire is 1) of db.
  if (lire) lireDonneesDessin(1, db);
}

// The reactor --------------------------------------------------------------------------------

DocManagerReactor& reacteurDocuments() {
  static DocManagerReactor reacteur;
  return reacteur;
}

void DocManagerReactor::attacher() {
  // Detaching first means a second attacher never registers the reactor twice.
  detacher();
  if (AcApDocManager* documents = gestionnaire()) {
    documents->addReactor(this);
    attache_ = true;
  }
}

void DocManagerReactor::detacher() {
  if (!attache_) return;
  if (AcApDocManager* documents = gestionnaire()) documents->removeReactor(this);
  // attache_ is cleared even when no document manager is found to remove the reactor from.
  attache_ = false;
}

void DocManagerReactor::documentCreated(AcApDocument* doc) {
  gestionDonneesDessins& gestion = gestionnaireDonnees();
  AcApDocManager* documents = gestionnaire();
  AcApDocument* precedent = documents->curDocument();
  if (lienDocumentDonnees* lien = gestion.lienDocument(doc)) {
    // The drawing became current before this notice and got an empty data set then: that one is
    // kept (no second data set) and the drawing's data are read into it.
    lien->sauvegardeTopo = lien->sauvegardeMnt = 1;
  } else {
    gestion.ajouterDocument(doc);
  }
  // The new drawing is activated with reading; then the former current document is made current
  // again and activated without reading, so the current objects point back to its data set.
  documents->setCurDocument(doc, AcAp::kNone, false);
  gestion.activerDocument(doc, 1);
  if (precedent != nullptr && precedent != doc) {
    documents->setCurDocument(precedent, AcAp::kNone, false);
    gestion.activerDocument(precedent, 0);
  }
}

void DocManagerReactor::documentToBeDestroyed(AcApDocument* doc) {
  gestionnaireDonnees().retirerDocument(doc);
  // The record goes first (its data set is freed when unshared), then the drawing's unreadable
  // mark is forgotten.
  oublierDessinTerrain(doc->database());
}

void DocManagerReactor::documentBecameCurrent(AcApDocument* doc) { gestionnaireDonnees().assurerDocument(doc); }

void enregistrerDocuments() {
  reacteurDocuments().attacher();
  AcApDocManager* documents = acDocManagerPtr();
  // With no open document, only the reactor is attached.
  if (documents == nullptr || documents->documentCount() < 1) return;
  AcApDocument* courant = documents->curDocument();
  gestionDonneesDessins& gestion = gestionnaireDonnees();
  std::unique_ptr<AcApDocumentIterator> it(documents->newAcApDocumentIterator());
  for (; !it->done(); it->step()) {
    gestion.ajouterDocument(it->document());
    gestion.activerDocument(it->document(), 1);
  }
  // Reading each document in turn leaves the last one published; this republishes the current
  // document's data set without reading it again.
  gestion.activerDocument(courant, 0);
}
