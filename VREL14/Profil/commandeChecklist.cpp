// The project's steps seen from the drawing: the state checks of the commands and C:CHECKLIST.
#include "Terrain/Donnees/donneesDessin.h"
#include "core/ads.h"
#include "ed/output.h"
#include "etatProjet.h"
#include "fonctionsProfils.h"
#include "Terrain/listeModelesTerrain.h"
#include "Terrain/modeleTerrain.h"
#include "texteUtil.h"
#include "ui/dcl.h"

etatDessin etatDessinCourant() {
  etatDessin etat;
  // The current model is looked up only when the drawing has a model list. The terrain counts as
  // triangulated only when that model has at least one triangle.
  const modeleTerrain* mnt = donneesCourantes.modeles != nullptr ? getModeleTerrainCourant() : nullptr;
  etat.terrainTriangule = mnt != nullptr && mnt->nbTriangles > 0;
  etat.profil = donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
  // Each of the three fields falls back to null or 0 when the drawing lacks the matching data.
  etat.nbModelesTypes = donneesCourantes.typesPtrav != nullptr ? donneesCourantes.typesPtrav->GetSize() : 0;
  return etat;
}

// Returns 1 when no step is missing. Otherwise the text naming the missing steps is shown in an
// alert and the command's check fails with 0.
int verifierEtatProjet(unsigned masque) {
  const std::string manque = etapesManquantes(masque, etatDessinCourant());
  if (manque.empty()) return 1;
  acedAlert(manque.c_str());
  return 0;
}

int lspChecklist() {
  int fichier = -1;
  if (ads_load_dialog(getSupportFilePath("chklist.dcl"), &fichier) != RTNORM || fichier < 0) {
    acutPrintf("\nEchec ouverture boite de dialogue");
    return RTERROR;
  }
  ads_hdlg dialogue = nullptr;
  // When the dialog definition is not found, the file already loaded is unloaded before returning.
  if (ads_new_dialog("chklist", fichier, NULLCB, &dialogue) != RTNORM || dialogue == nullptr) {
    ads_unload_dialog(fichier);
    acutPrintf("\nDefintion de la boite  de dialogue Checklist introuvable");
    return RTERROR;
  }
  // The "action" list is replaced (LIST_NEW) by one line per entry lignesChecklist gives for the
  // current state.
  ads_start_list(dialogue, "action", LIST_NEW, 0);
  for (const std::string& ligne : lignesChecklist(etatDessinCourant())) ads_add_list(ligne.c_str());
  ads_end_list();
  int statut = 0;
  ads_start_dialog(dialogue, &statut);
  // The dialog file is unloaded once the modal session returns; the command returns RTNORM
  // whatever was done in it.
  ads_unload_dialog(fichier);
  return RTNORM;
}
