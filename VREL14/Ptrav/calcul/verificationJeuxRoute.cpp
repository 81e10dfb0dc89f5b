// The check of the road sets that work profiles read back carry.
#include "Ptrav/calcul/verificationJeuxRoute.h"

#include <string>

#include "Profil/calcul/listeProfils.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/verificationPtravType.h"

namespace {

// Built by appending: g++ 12 warns wrongly on a literal plus a string in optimised builds.
std::string entreGuillemets(const CString& texte) {
  std::string s(1, '"');
  s += texte.GetString();
  s += '"';
  return s;
}

}  // namespace

int verifierJeuxRouteProfils(listeProfils& profils, messagesCalcul& messages) {
  int remplaces = 0;
  for (int p = 0; p < profils.nbProfils(); ++p) {
    profilTravail& profil = *profils.getProfil(p);
    CArray<paramsPtravRoute>& jeux = etude(profil).paramsVoirie;
    for (int i = 0; i < jeux.GetSize(); ++i) {
      const std::string ou =
          "Profil " + entreGuillemets(profil.getNom()) + ", paramètres route " + std::to_string(jeux[i].getId());
      remplaces += verifierParamsPtravRoute(jeux[i], ou, messages);
    }
  }
  return remplaces;
}
