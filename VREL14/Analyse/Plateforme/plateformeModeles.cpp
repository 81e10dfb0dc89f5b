// The platform engine's TINs and the drawing's terrain models: a model chosen in the drawing taken
// as the platform, the project handed back as a terrain model, and the volumes run with the
// progress window and the break key.
#include <memory>
#include <new>

#include "Analyse/Plateforme/plateformeModeles.h"
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"
#include "CDlgProgression.h"
#include "Terrain/calcul/couchesTin.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/calcul/modeleTerrain.h"

tinPlateforme* tinDepuisModele(const modeleTerrain& modele) {
  auto tin = std::make_unique<tinPlateforme>();
  // Its layers report on the command line, as the model's did.
  tin->environnement = &environnementMntHote();
  if (!copierCouchesTin(modele, *tin)) return nullptr;
  tin->nom = modele.nom;
  return tin.release();
}

modeleTerrain* modeleDepuisTin(const tinPlateforme& tin, bool avecNom) {
  auto* modele = new (std::nothrow) modeleTerrain(kCapaciteModele);
  if (modele == nullptr) return nullptr;
  if (!copierCouchesTin(tin, *modele)) {
    delete modele;
    return nullptr;
  }
  if (avecNom) modele->nom = tin.nom;
  return modele;
}

modeleTerrain* plateforme::calculerModeleProjet(modeleTerrain* terrain, CDlgProgression* progression) {
  if (modele_ == nullptr || terrain == nullptr) return nullptr;
  modele_->environnement = &environnementMntHote();
  suiviCalculDialogue suivi(progression);
  const std::unique_ptr<tinPlateforme> projet = calculerProjet(*terrain, suivi);
  return projet ? modeleDepuisTin(*projet, false) : nullptr;
}

int calculerVolumesPlateforme(plateforme& p, modeleTerrain& reference, CDlgProgression* progression, double* deblai,
                              double* remblai) {
  if (p.modele() != nullptr) p.modele()->environnement = &environnementMntHote();
  suiviCalculDialogue suivi(progression);
  const volumesPlateforme v = calculerVolumes(p, reference, suivi);
  *deblai = v.deblai;
  *remblai = v.remblai;
  return v.resultat;
}
