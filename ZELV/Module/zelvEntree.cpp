// Zideze2000W: its entry point and its table of 47 LISP functions for the programs that draw and
// edit longitudinal profile sheets. The function code of a row is its index in the table.
#include "app/rxapp.h"
#include "db/acdb.h"
#include "ed/output.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "matricesProfil.h"
#include "tableFonctionsLisp.h"

ZR_PLUGIN_VERSION()

namespace {

const fonctionLisp kTablePlongLisp[] = {
    {"pl_text", pl_text},
    {"pl_li", pl_li},
    {"pl_add_xdata", pl_add_xdata},
    {"pl_curvelength", pl_curvelength},
    {"pl_areacalc", pl_areacalc},
    {"pl_fleche", pl_fleche},
    {"pl_analyse", pl_analyse},
    {"pl_cotauto", pl_cotauto},
    {"pl_repspc", pl_repspc},
    {"pl_assoc_prj", pl_assoc_prj},
    {"pl_elem_ponct", pl_elem_ponct},
    {"pl_chg_pc", pl_chg_pc},
    {"pl_elem_prj", pl_elem_prj},
    {"pl_fprmprb", pl_fprmprb},
    {"pl_dumpdata", pl_dumpdata},
    {"plsxd", plsxd},
    {"plgxd", plgxd},
    {"pl_efix", pl_efix},
    {"pl_strequal", pl_strequal},
    {"pl_strdiff", pl_strdiff},
    {"pl_TracerLignes", pl_TracerLignes},
    {"pl_habSelPlan", pl_habSelPlan},
    {"pl_CreeMatrice", pl_CreeMatrice},
    {"pl_DefinirLigneMatrice", pl_DefinirLigneMatrice},
    {"pl_ResetMatrices", pl_ResetMatrices},
    {"pl_LargeurMatrices", pl_LargeurMatrices},
    {"pl_ParamLigneProfil", pl_ParamLigneProfil},
    {"pl_DessinerMatrices", pl_DessinerMatrices},
    {"pl_updLargeurLignes", pl_updLargeurLignes},
    {"pl_distToPk", pl_distToPk},
    {"pl_ChoixProfil", pl_ChoixProfil},
    {"pl_SelectLigne", pl_SelectLigne},
    {"pl_SelectMatrice", pl_SelectMatrice},
    {"pl_CotDcumH", pl_CotDcumH},
    {"pl_CotDParH", pl_CotDParH},
    {"pl_TexteMultipleCentre", pl_TexteMultipleCentre},
    {"pl_ptPkEtObs", pl_ptPkEtObs},
    {"pl_BlockVertical", pl_BlockVertical},
    {"pl_InfosTn", pl_InfosTn},
    {"pl_PointTn", pl_PointTn},
    {"pl_NbreVertical", pl_NbreVertical},
    {"pl_SaveMat", pl_SaveMat},
    {"pl_LoadMat", pl_LoadMat},
    {"pl_yat", pl_yat},
    {"pl_modifpente", pl_modifpente},
    {"pl_PointsPrjRef", pl_PointsPrjRef},
    {"pl_glp", pl_glp},
};
static_assert(sizeof kTablePlongLisp / sizeof kTablePlongLisp[0] == 47, "the table has 47 rows");
const tableFonctionsLisp kTable(kTablePlongLisp);

}  // namespace

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->registerAppMDIAware(appId);
      break;
    case AcRx::kUnloadAppMsg:
      // No drawing may keep a function whose code leaves with the plug-in; the matrices go too.
      kTable.retirerPartout();
      matricesDuModule().reinitialiser();
      break;
    case AcRx::kLoadDwgMsg:
      kTable.definir();
      acdbRegApp("REZODIR_ZELV");
      break;
    case AcRx::kUnloadDwgMsg:
      kTable.retirer();
      acutPrintf("Unloading.\n");
      break;
    case AcRx::kInvkSubrMsg:
      // Each function sets its own result; one that sets none returns nil.
      kTable.executer(/*resultatVide=*/false);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
