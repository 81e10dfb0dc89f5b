// The LISP bodies of the cross-section assignment of the current profile: the assignment loop,
// the surfaces to compute and the plan drawing. Thin glue over the profile's members.
#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "ed/output.h"
#include "Ptrav/calcul/etatProjet.h"
#include "fonctionsProfils.h"
#include "Profil/calcul/profilTravail.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/profilPtravDessin.h"

namespace {

// Steps of the assignment: types defined, plan alignment.
constexpr unsigned kEtatAffectation = kEtapeTypesDefinis | kEtapeTrace;
// Steps of the plan drawing: the same, with the types placed.
constexpr unsigned kEtatTracePlan = kEtapeTypesAffectes | kEtapeTypesDefinis | kEtapeTrace;

}  // namespace

int lspAffPtravType() {
  if (!verifierEtatProjet(kEtatAffectation)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  if (donneesCourantes.typesPtrav == nullptr || donneesCourantes.typesPtrav->GetSize() == 0) {
    acutPrintf("\nDefinisser d'abord les profils en travers type");
    return RTERROR;
  }
  affecterTypes(*profil);
  return RTNORM;
}

int lspSurfaces() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtapeElevations)) return RTERROR;
  editerSurfaces(*profil);
  return RTNORM;
}

int lspTracePlan() {
  if (!verifierEtatProjet(kEtatTracePlan)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  const entitesAjoutees ajoutees;
  dessinerTracePlan(*profil);
  acutPrintf("\nTracé en plan des profils en travers de %s : %d entité(s) dessinée(s).", profil->getNom().GetString(),
             ajoutees.nombre());
  return RTNORM;
}
