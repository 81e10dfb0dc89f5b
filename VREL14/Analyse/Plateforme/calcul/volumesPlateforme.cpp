/*
 * Builds the project TIN from the platform over the reference, compares it with the reference and
 * splits the result into cut and fill. An empty project leaves kRienACalculer, an empty reference
 * gives kReferenceVide.
 */
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"

#include <memory>

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "Analyse/Plateforme/calcul/plateforme.h"

volumesPlateforme calculerVolumes(const plateforme& p, const mntTriangles& reference, suiviCalcul& suivi) {
  volumesPlateforme v;
  const std::unique_ptr<tinPlateforme> projet = p.calculerProjet(reference, suivi);
  if (!projet || projet->nbTriangles() <= 0) return v;
  // Without terrain there is no volume: a mean area over no triangle would be NaN.
  if (reference.nbTriangles() <= 0) {
    v.resultat = kReferenceVide;
    return v;
  }
  const double moyenneProjet = projet->surfaceTotale() / projet->nbTriangles();
  const double moyenneReference = reference.surfaceTotale() / reference.nbTriangles();
  // Swapping the comparison's order also swaps meaning: above the project is cut, above the
  // reference is fill.
  if (moyenneReference < moyenneProjet) {
    const resultatsComparaison r = comparerTins(*projet, reference, false, suivi).resultats;
    v.deblai = r.volumeDessus;
    v.remblai = r.volumeDessous;
  } else {
    const resultatsComparaison r = comparerTins(reference, *projet, false, suivi).resultats;
    v.remblai = r.volumeDessus;
    v.deblai = r.volumeDessous;
  }
  v.resultat = kVolumesCalcules;
  return v;
}
