/*
 * Builds the project model from the platform over the reference, then compares the two models to
 * get cut and fill. The outputs are zeroed first, so every early return leaves both at 0.
 * Whichever model has the larger mean triangle area is passed first to comparerModelesTerrain, and
 * its above and below sums are mapped to cut and fill to suit that order. The return value is one
 * of the resultatVolumesPlateforme codes.
 */
#include "Analyse/Plateforme/volumesPlateforme.h"

#include <memory>

#include "Analyse/Comparaison/comparaisonMnt.h"
#include "Analyse/Plateforme/plateforme.h"
#include "Terrain/modeleTerrain.h"

int calculerVolumesPlateforme(plateforme& p, modeleTerrain& reference, CDlgProgression* progression, double* deblai,
                              double* remblai) {
  *deblai = 0.0;
  *remblai = 0.0;
  // The unique_ptr owns the project model and frees it on every return.
  std::unique_ptr<modeleTerrain> projet(p.calculerModeleProjet(&reference, progression));
  if (!projet || projet->nbTriangles <= 0) return kRienACalculer;
  // Without terrain there is no volume: a mean area over no triangle would be NaN.
  if (reference.nbTriangles <= 0) return kReferenceVide;
  // Example: a project of 200 m² over 4 triangles has a mean of 50; a reference of 1000 m² over
  // 100 triangles has a mean of 10. Since 10 < 50, the project goes first.
  const double moyenneProjet = projet->surfaceTotale() / projet->nbTriangles;
  const double moyenneReference = reference.surfaceTotale() / reference.nbTriangles;
  double dessus = 0.0, dessous = 0.0, sDessus = 0.0, sDessous = 0.0, sNulle = 0.0;
  if (moyenneReference < moyenneProjet) {
    comparerModelesTerrain(*projet, reference, &dessus, &dessous, &sDessus, &sDessous, &sNulle, 0, 0, progression);
    *deblai = dessus;
    *remblai = dessous;
  } else {
    // With the reference first, above and below swap roles: above becomes fill and below becomes
    // cut.
    comparerModelesTerrain(reference, *projet, &dessus, &dessous, &sDessus, &sDessous, &sNulle, 0, 0, progression);
    *remblai = dessus;
    *deblai = dessous;
  }
  return kVolumesCalcules;
}
