// A work profile reversed with its stations, project line and road sets.
#include "inversionProfil.h"

#include <algorithm>
#include <vector>

#include "Ptrav/calcul/etudePtrav.h"

namespace {

// Returns the first road set with that id, or null. The pointer is into the study's array.
const paramsPtravRoute* jeuRoute(const etudePtrav& e, const identifiant& id) {
  for (const paramsPtravRoute& r : e.getParamsVoirie())
    if (r.getId() == id.getValue()) return &r;
  return nullptr;
}

}  // namespace

bilanInversion evaluerInversion(const profilTravail& profil) {
  const etudePtrav& e = etude(profil);
  bilanInversion b;
  b.longueur = profil.longueur();
  b.pointsCotes = profil.getPointsCotes().nombre();
  // A project line counts only when it has elements.
  b.projet = profil.getElevationProjet()->nbElements() > 0;
  b.affectations = e.getAffectations().nbAffect();
  b.jeuxRoute = profil.getTypeProfil() == PROFIL_ROUTES ? e.getParamsVoirie().GetSize() : 0;
  b.sectionsCalculees = e.getPtravCalcules().nbProfils();
  // With no assignment there is nothing to lose, and raisonPerte stays "".
  if (b.affectations == 0) return b;
  if (profil.getTypeProfil() != PROFIL_ROUTES) {
    b.raisonPerte = "les types de profils en travers sont des formes dessinées, qu'une inversion ne retourne pas";
    return b;
  }
  const affectationsPtrav& a = e.getAffectations();
  // `i + 1 < n` compares each entry with the next: 3 entries give the pairs (0, 1) and (1, 2),
  // while 0 or 1 entries give none.
  for (int i = 0; i + 1 < a.nbAffect(); ++i) {
    const paramsPtravRoute* avant = jeuRoute(e, a.getAt(i)->getIdType());
    const paramsPtravRoute* apres = jeuRoute(e, a.getAt(i + 1)->getIdType());
    // A neighbour whose set is not found is no loss; only two found sets that differ are.
    if (avant != nullptr && apres != nullptr && !avant->memeRaccordement(*apres)) {
      b.raisonPerte =
          "deux jeux de paramètres route voisins n'ont pas les mêmes fossés, talus ou banquettes, que le "
          "tronçon entre eux prend du premier";
      b.pkPerte = a.getAt(i)->getPk();
      return b;
    }
  }
  return b;
}

bilanInversion inverserProfil(profilTravail& profil) {
  // Evaluated before any change, so L and the counts come from the profile as it was.
  const bilanInversion b = evaluerInversion(profil);
  etudePtrav* e = etudeModifiable(profil);
  const double L = b.longueur;
  profil.inverserAxe();
  profil.modifierPointsCotes().inverser(L);
  profil.modifierElevationProjet()->inverser(L);
  // Without a study, only the alignment, stations and project line are reversed.
  if (e == nullptr) return b;
  if (b.perteAffectation()) {
    e->modifierAffectations().vider();
    e->modifierParamsVoirie().RemoveAll();
  } else {
    if (b.affectations > 0) {
      affectationsPtrav& a = e->modifierAffectations();
      const identifiant modele = a.getIdModele();
      std::vector<affectPtrav> entrees;
      // The entries are copied out first because vider() empties what getAt points into.
      for (int i = 0; i < a.nbAffect(); ++i) entrees.push_back(*a.getAt(i));
      a.vider();
      for (const affectPtrav& entree : entrees)
        a.affecter(std::max(0.0, L - entree.getPk()), modele, entree.getIdType());
    }
    if (e->getParamsVoirie().GetSize() > 0)
      for (paramsPtravRoute& r : e->modifierParamsVoirie()) r.retourner();
  }
  // The computed sections are also emptied when lists remain with no stations in them.
  if (b.sectionsCalculees > 0 || e->getPtravCalcules().nbListes() > 0) e->modifierPtravCalcules().vider();
  return b;
}
