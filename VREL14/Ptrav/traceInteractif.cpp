// The plan alignment of a profile defined from the drawing.
#include "Alignements/axeEnPlanDessin.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/profilPtravDessin.h"

int definirTrace(profilTravail& profil, int* refus) {
  if (construireInteractif(profil.trace, refus) == 1) {
    // Everything measured along the former alignment goes with it; the ground lines stay, with
    // their terrains, to be sampled again.
    for (axeElevation* ligne : profil.elevationsTn) ligne->vider();
    profil.pointsCotes.vider();
    etude(profil).affectations.vider();
    profil.elevationProjet.vider();
    etude(profil).paramsVoirie.RemoveAll();
  }
  return profil.trace.nbElements() > 0 ? 1 : 0;
}
