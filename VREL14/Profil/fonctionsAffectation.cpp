// The LISP bodies of the cross-section assignment of the current profile: the assignment loop,
// the surfaces to compute and the plan drawing. Thin glue over the profile's members.
#include "core/ads.h"
#include "donneesDessin.h"
#include "ed/output.h"
#include "etatProjet.h"
#include "fonctionsProfils.h"
#include "profilTravail.h"
#include "tableModelesPtravType.h"

int lspSurfaces() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtapeElevations)) return RTERROR;
  profil->editerSurfaces();
  return RTNORM;
}
