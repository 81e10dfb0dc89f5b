// The platform engine's TINs and the drawing's terrain models: a model chosen in the drawing taken
// as the platform, the project handed back as a terrain model, and the volumes run with the
// caller's progress.
#include <memory>
#include <new>

#include "Analyse/Plateforme/plateformeModeles.h"
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/calcul/modeleTerrain.h"

tinPlateforme* tinDepuisModele(const modeleTerrain& modele) {
  auto tin = std::make_unique<tinPlateforme>();
  // Its layers report on the command line, as the model's did.
  tin->definirEnvironnement(&environnementMntHote());
  if (!tin->copier(modele.tin(), 300)) return nullptr;
  tin->nom = modele.nom();
  return tin.release();
}

modeleTerrain* modeleDepuisTin(const tinPlateforme& tin, bool avecNom) {
  auto* modele = new (std::nothrow) modeleTerrain(kCapaciteModele);
  if (modele == nullptr) return nullptr;
  if (!modele->modifierTin().copier(tin, 300)) {
    delete modele;
    return nullptr;
  }
  if (avecNom) modele->definirNom(tin.nom);
  return modele;
}

modeleTerrain* calculerModeleProjet(plateforme& p, modeleTerrain* terrain, suiviCalcul& suivi) {
  if (p.modele() == nullptr || terrain == nullptr) return nullptr;
  p.modele()->definirEnvironnement(&environnementMntHote());
  const std::unique_ptr<tinPlateforme> projet = p.calculerProjet(terrain->tin(), suivi);
  return projet ? modeleDepuisTin(*projet, false) : nullptr;
}

int calculerVolumesPlateforme(plateforme& p, modeleTerrain& reference, suiviCalcul& suivi, double* deblai,
                              double* remblai) {
  if (p.modele() != nullptr) p.modele()->definirEnvironnement(&environnementMntHote());
  const volumesPlateforme v = calculerVolumes(p, reference.tin(), suivi);
  *deblai = v.deblai;
  *remblai = v.remblai;
  return v.resultat;
}
