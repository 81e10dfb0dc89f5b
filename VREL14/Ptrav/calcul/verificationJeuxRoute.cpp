// The check of the road sets that work profiles read back carry.
#include "Ptrav/calcul/verificationJeuxRoute.h"

#include <string>

#include "Profil/calcul/listeProfils.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/verificationPtravType.h"

// The returned total adds up, over every profile and set, the counts that verifierParamsPtravRoute
// reports.
int verifierJeuxRouteProfils(listeProfils& profils, messagesCalcul& messages) {
  int remplaces = 0;
  for (int p = 0; p < profils.nbProfils(); ++p) {
    profilTravail& profil = *profils.getProfil(p);
    // A profile whose study etudeModifiable does not give is skipped, and its sets go unchecked.
    etudePtrav* e = etudeModifiable(profil, &messages);
    if (e == nullptr) continue;
    // The sets are taken by reference, so each value the check replaces is written into the
    // profile's own study.
    CArray<paramsPtravRoute>& jeux = e->modifierParamsVoirie();
    for (int i = 0; i < jeux.GetSize(); ++i) {
      // The location names the profile, by its name in quotes, and the set's identifier, so each
      // message points to one set.
      const std::string ou =
          "Profil " + entreGuillemets(profil.getNom()) + ", paramètres route " + std::to_string(jeux[i].getId());
      remplaces += verifierParamsPtravRoute(jeux[i], ou, messages);
    }
  }
  return remplaces;
}
