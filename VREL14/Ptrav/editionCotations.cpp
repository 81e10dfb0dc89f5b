// The title-block lines of a work profile edited in their dialog, and C:Cotations.
#include "editionCotations.h"

#include "CDlgCotationsPTrav.h"
#include "CUndoMark.h"
#include "core/ads.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "ed/output.h"
#include "Profil/listeProfils.h"
#include "Profil/profilTravail.h"
#include "ui/commdlg.h"

int profilTravail::editerCotations() {
  // Without a model nor two ground lines the dialog would offer at most one terrain line.
  if (affectations.getModele().isNull() && nbElevationsTn() < 2) {
    MessageBox(nullptr, "Mettez d'abord en placee les profils en travers type !", "Attention", MB_OK | MB_ICONWARNING);
    return 0;
  }
  CModuleResourceGuard ressources;
  CDlgCotationsPTrav dialogue(this, donneesCourantes.typesPtrav);
  return dialogue.DoModal() == IDOK ? 1 : 0;
}

int lspCotations() {
  profilTravail* profil = donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
  if (profil == nullptr) {
    acedAlert("\nPas de profil en cours");
    return RTERROR;
  }
  profil->editerCotations();
  return RTNORM;
}
