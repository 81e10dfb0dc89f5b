// The plan alignment of a profile defined from the drawing.
#include "Alignements/axeEnPlanDessin.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/profilPtravDessin.h"
#include "suiviCalculHote.h"

int definirTrace(profilTravail& profil, int* refus) {
  messagesCalculHote sansEtude;
  etudePtrav* e = etudeModifiable(profil, &sansEtude);
  if (e == nullptr) return 0;
  if (construireInteractif(profil.modifierTrace(), refus) == 1) {
    // Everything measured along the former alignment goes with it; the ground lines stay, with
    // their terrains, to be sampled again.
    for (int i = 0; i < profil.nbElevationsTn(); ++i) profil.modifierElevationTn(i)->vider();
    profil.modifierPointsCotes().vider();
    e->modifierAffectations().vider();
    profil.modifierElevationProjet()->vider();
    e->modifierParamsVoirie().RemoveAll();
  }
  return profil.getTrace().nbElements() > 0 ? 1 : 0;
}
