// The data of one document reset, copied from another document or shared with it.
#include "Donnees/donneesDessin.h"

#include "projetsTopo.h"

namespace {

// A copied point may name the block of another drawing: editing it from this drawing would
// change the other one, so the point keeps no block here (refreshing the table builds its own).
void oublierBlocsEtrangers(projetsTopo& projets, const AcDbDatabase* dessin) {
  for (int t = 0; t < projets.tables.GetSize(); ++t) {
    listePointsDuDessin* table = projets.tables.GetAt(t);
    if (table == nullptr) continue;
    for (int i = 0; i < table->points.GetSize(); ++i) {
      idObjetCompact& bloc = table->points.ElementAt(i).block;
      if (!bloc.isNull() && AcDbObjectId(bloc).database() != dessin) bloc.setNull();
    }
  }
}

}  // namespace

donneesDuDessin* gestionDonneesDessins::nouvellesDonnees(int r) {
  auto* d = new donneesDuDessin();
  donnees.Add(d);
  liens.ElementAt(r).idDonnees = d->id;
  return d;
}

void gestionDonneesDessins::purgerDocument(int r) {
  const identifiant id = liens.GetAt(r).idDonnees;
  donneesDuDessin* d = donneesParId(id);
  if (d != nullptr && compterDocuments(id) == 1)
    d->purger();
  else
    nouvellesDonnees(r);
}

void gestionDonneesDessins::copierVersDocument(int r, donneesDuDessin& source) {
  const identifiant id = liens.GetAt(r).idDonnees;
  donneesDuDessin* destination = donneesParId(id);
  if (destination == nullptr || destination == &source || compterDocuments(id) >= 2) destination = nouvellesDonnees(r);
  copierDonnees(*destination, source);
  const AcApDocument* document = liens.GetAt(r).document;
  oublierBlocsEtrangers(*destination->projets, document != nullptr ? document->database() : nullptr);
}

void gestionDonneesDessins::partagerAvecDocument(int r, const identifiant& source) {
  const identifiant id = liens.GetAt(r).idDonnees;
  if (id == source || indiceDonnees(source) < 0) return;
  liens.ElementAt(r).idDonnees = source;
  // Freed after the record moved, so that a data set used by r alone is the one that goes.
  if (compterDocuments(id) == 0) {
    const int d = indiceDonnees(id);
    if (d >= 0) liberer(d);
  }
}
