// The choice of supplementary terrain models along a work profile, and its ground lines.
#include "mntSupplementaires.h"

#include "Alignements/calcul/axeElevation.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "echantillonnageTn.h"
#include "profilTravail.h"

namespace {

bool porteUneLigne(const profilTravail& profil, const identifiant& id) {
  for (int i = 0; i < profil.nbElevationsTn(); ++i) {
    if (profil.getElevationTn(i)->getIdentifiant() == id) return true;
  }
  return false;
}

}  // namespace

etatChoixMnt preparerChoixMntSupplementaires(const profilTravail& profil, const listeModelesTerrain& modeles,
                                             choixMntSupplementaires& choix) {
  // Emptied first, so every early return leaves an empty choice.
  choix = {};
  if (modeles.nbModeles() <= 1) return etatChoixMnt::aucunMntSupplementaire;
  if (profil.nbElevationsTn() == 0) return etatChoixMnt::aucuneLigneTn;
  const identifiant principal = profil.getElevationTn(0)->getIdentifiant();
  for (int i = 0; i < modeles.nbModeles(); ++i) {
    const modeleTerrain* mnt = modeles.getModele(i);
    // The reference model and null entries are skipped, so positions in the choice differ from
    // model indices; choix.modeles keeps the mapping back.
    if (mnt == nullptr || mnt->id() == principal) continue;
    choix.modeles.push_back(i);
    choix.noms.push_back(mnt->nom());
    choix.coches.push_back(porteUneLigne(profil, mnt->id()));
  }
  return choix.modeles.empty() ? etatChoixMnt::aucunMntSupplementaire : etatChoixMnt::disponible;
}

int appliquerChoixMntSupplementaires(profilTravail& profil, const listeModelesTerrain& modeles,
                                     const choixMntSupplementaires& choix, const std::vector<bool>& coches,
                                     messagesCalcul& messages, suiviCalcul* suivi) {
  // A tick list of another size, like an unchanged one, leaves the profile untouched.
  if (coches.size() != choix.coches.size() || coches == choix.coches) return 0;
  // Every supplementary line goes and the ticked ones come back in choice order, so a line that
  // stays ticked is rebuilt and sampled again as well.
  profil.tronquerElevationsTn(1);
  int ajoutees = 0;
  for (size_t k = 0; k < coches.size(); ++k) {
    if (!coches[k]) continue;
    modeleTerrain* mnt = modeles.getModele(choix.modeles[k]);
    if (mnt == nullptr) continue;
    profil.ajouterElevationTn(*mnt);
    ++ajoutees;
    // A ground line is only of use with its terrain: sample it at once.
    calculerTn(profil, profil.nbElevationsTn() - 1, *mnt, messages, suivi);
  }
  return ajoutees;
}
