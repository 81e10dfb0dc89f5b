// C:AXEMNTSUPP: the supplementary terrain models of the current work profile, chosen in a list.
#include "core/ads.h"
#include "CDlgChoix.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "fonctionsProfils.h"
#include "Terrain/listeModelesTerrain.h"
#include "listeProfils.h"
#include "mntSupplementaires.h"
#include "profilTravail.h"
#include "suiviCalculHote.h"
#include "ui/commdlg.h"

int lspAxeMntSupp() {
  profilTravail* profil = donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
  // Without a current profile or a model list, the command ends quietly with RTNORM.
  if (profil == nullptr || donneesCourantes.modeles == nullptr) return RTNORM;
  const listeModelesTerrain& modeles = *donneesCourantes.modeles;
  choixMntSupplementaires choix;
  // preparerChoixMntSupplementaires fills choix. Two of its states are refusals, each shown as a
  // warning that ends the command.
  switch (preparerChoixMntSupplementaires(*profil, modeles, choix)) {
    case etatChoixMnt::aucunMntSupplementaire:
      MessageBox(nullptr, "Aucun Modele de terrain supplémentaire disponible", "Erreur", MB_OK | MB_ICONWARNING);
      return RTNORM;
    case etatChoixMnt::aucuneLigneTn:
      MessageBox(nullptr, "Aucun Modele de terrain n'a été défini pour cet axe", "Erreur", MB_OK | MB_ICONWARNING);
      return RTNORM;
    case etatChoixMnt::disponible:
      break;
  }
  CStringArray items;
  CWordArray etats;
  // choix.noms and choix.coches go in parallel: entry k becomes list item k with tick state 1 or
  // 0.
  for (size_t k = 0; k < choix.noms.size(); ++k) {
    items.Add(choix.noms[k]);
    etats.Add(choix.coches[k] ? 1 : 0);
  }
  // A cancelled choice leaves the profile as it was.
  if (!chooseItems(&items, &etats, "Choisir la liste des MNT supplémentaires", "Choisissez")) return RTNORM;
  std::vector<bool> coches;
  // Ticks are read back in list order, so coches[k] still matches choix.noms[k] for the apply
  // step.
  for (int k = 0; k < etats.GetSize(); ++k) coches.push_back(etats[k] != 0);
  messagesCalculHote messages;
  suiviCalculHote suivi;
  appliquerChoixMntSupplementaires(*profil, modeles, choix, coches, messages, &suivi);
  return RTNORM;
}
