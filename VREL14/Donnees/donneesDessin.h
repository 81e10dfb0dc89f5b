// Per-drawing data of the terrain plug-in. Each open drawing is linked to one data set
// (`donneesDuDessin`: work profiles, numbering settings, cross-section types, road parameter
// sets, terrain models, survey point tables) through the module-wide data manager; several
// drawings may share one data set, which lives as long as a drawing refers to it. A document
// reactor keeps the manager in step with the host's documents, and the data set of the drawing
// that becomes current is published as the module's current objects (`donneesCourantes`,
// `Terrain/donneesCourantes.h`), which every LISP function works on, its point tables being
// handed to the survey points.
#pragma once

#include <memory>

#include "app/docman.h"
#include "compat/afxtempl.h"
#include "identifiant.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/parametresNumerotation.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Terrain/donneesCourantes.h"

class AcDbDatabase;
class projetsTopo;

class donneesDuDessin {
 public:
  // A new identifier, no profile, the default numbering, the default cross-section type model,
  // no road set, one empty terrain model (current), one empty point table.
  donneesDuDessin();
  ~donneesDuDessin();
  donneesDuDessin(const donneesDuDessin&) = delete;
  donneesDuDessin& operator=(const donneesDuDessin&) = delete;

  // Empties everything (the identifier stays): no profile, default numbering, only the default
  // type model, no road set, no terrain model (the current index kept), no point table.
  void vider();
  // vider(), then one empty terrain model and one empty point table.
  void purger();

  identifiant id;
  listeProfils profils;
  parametresNumerotation numerotation;
  tableModelesPtravType typesPtrav;
  tableauParamsRoute paramsRoute;
  listeModelesTerrain modeles;
  // The survey point tables, of the survey points' own class: held by pointer, so that the
  // terrain plug-in's headers include none of that plug-in's.
  std::unique_ptr<projetsTopo> projets;
};

// Links one open document to its data set.
struct lienDocumentDonnees {
  identifiant id;
  AcApDocument* document = nullptr;
  int sauvegardeTopo = 0;  // the point tables are stored in this drawing ("Sv Topo")
  int sauvegardeMnt = 0;   // the terrain data are stored in this drawing ("Sv MNT")
  int reserve = 0;
  identifiant idDonnees;
};

class gestionDonneesDessins {
 public:
  gestionDonneesDessins() = default;
  ~gestionDonneesDessins() { toutLiberer(); }
  gestionDonneesDessins(const gestionDonneesDessins&) = delete;
  gestionDonneesDessins& operator=(const gestionDonneesDessins&) = delete;

  int indiceDocument(const AcApDocument* doc) const;
  int indiceDonnees(const identifiant& id) const;
  donneesDuDessin* donneesParId(const identifiant& id) const;
  // The data set and record of a document; null when it has none.
  donneesDuDessin* donneesDocument(const AcApDocument* doc) const;
  lienDocumentDonnees* lienDocument(const AcApDocument* doc);
  int compterDocuments(const identifiant& id) const;
  // A new record and a new data set for the document, both save flags on.
  void ajouterDocument(AcApDocument* doc);
  // A record and an empty data set (save flags off) when the document has none, then activates
  // it without reading the drawing.
  void assurerDocument(AcApDocument* doc);
  // Removes the document's record; its data set is freed when no other record uses it.
  void retirerDocument(AcApDocument* doc);
  // Publishes the document's data set as the current objects and hands its point tables to the
  // survey points; with `lire`, reads the drawing's stored data into it first.
  void activerDocument(AcApDocument* doc, int lire);
  // Replaces the content of `dst` by a copy of `src`; both keep their identifiers.
  static void copierDonnees(donneesDuDessin& dst, donneesDuDessin& src);

  // What the data management dialog does to the document of record r (a valid index); the
  // current objects are published again by activating the current document afterwards.
  // Resets r's data: its data set is purged when r alone uses it, otherwise r gets a new empty
  // data set and the other documents keep the shared one.
  void purgerDocument(int r);
  // Copies `source` into r's data: into r's data set when r alone uses it, otherwise into a new
  // data set of its own. The copied points keep only the blocks of r's own drawing.
  void copierVersDocument(int r, donneesDuDessin& source);
  // Makes r use the data set `source`; the data set r used alone is freed.
  void partagerAvecDocument(int r, const identifiant& source);
  // Frees every data set and forgets every record (the plug-in is unloaded).
  void toutLiberer();

  CArray<lienDocumentDonnees, const lienDocumentDonnees&> liens;
  CArray<donneesDuDessin*, donneesDuDessin*> donnees;

 private:
  // Deletes a data set after clearing every pointer to it (current objects, survey tables).
  void liberer(int indice);
  // A new data set, appended and named in record r.
  donneesDuDessin* nouvellesDonnees(int r);
};

// The module's data manager.
gestionDonneesDessins& gestionnaireDonnees();

// Keeps the manager in step with the host's documents.
class DocManagerReactor : public AcApDocManagerReactor {
 public:
  ~DocManagerReactor() override { detacher(); }
  void documentCreated(AcApDocument* doc) override;
  void documentToBeDestroyed(AcApDocument* doc) override;
  void documentBecameCurrent(AcApDocument* doc) override;
  virtual void attacher();
  virtual void detacher();
  virtual AcApDocManager* gestionnaire() const { return acDocManagerPtr(); }
  virtual bool estAttache() const { return attache_; }

 private:
  bool attache_ = false;
};

DocManagerReactor& reacteurDocuments();

// Attaches the reactor, gives every open document a data set read from its drawing, then makes
// the current document's data current.
void enregistrerDocuments();
// Sets the current objects; with `lire`, reads the drawing's temporary module record into them.
void publierDonneesCourantes(AcDbDatabase* db, listeProfils* profils, parametresNumerotation* numerotation,
                             tableModelesPtravType* typesPtrav, tableauParamsRoute* paramsRoute,
                             listeModelesTerrain* modeles, int sauvegardeMnt, int lire);
