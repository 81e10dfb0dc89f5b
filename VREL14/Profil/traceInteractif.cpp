// The plan alignment of a profile defined from the drawing.
#include "profilTravail.h"

int profilTravail::definirTrace() {
  if (trace.construireInteractif() == 1) {
    // Everything measured along the former alignment goes with it; the ground lines stay, with
    // their terrains, to be sampled again.
    for (axeElevation* ligne : elevationsTn) ligne->vider();
    pointsCotes.vider();
    affectations.vider();
    elevationProjet.vider();
    paramsVoirie.RemoveAll();
  }
  return trace.nbElements() > 0 ? 1 : 0;
}
