// The title-block lines of a work profile edited in their dialog.
#include "Ptrav/profilPtravDessin.h"

#include "CDlgCotationsPTrav.h"
#include "CUndoMark.h"
#include "Terrain/donneesCourantes.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "ui/commdlg.h"

int editerCotations(profilTravail& profil) {
  // Without a model nor two ground lines the dialog would offer at most one terrain line.
  if (etude(profil).getAffectations().getModele().isNull() && profil.nbElevationsTn() < 2) {
    MessageBox(nullptr, "Mettez d'abord en placee les profils en travers type !", "Attention", MB_OK | MB_ICONWARNING);
    return 0;
  }
  CModuleResourceGuard ressources;
  CDlgCotationsPTrav dialogue(&profil, donneesCourantes.typesPtrav);
  return dialogue.DoModal() == IDOK ? 1 : 0;
}
