// Rizizidi2000, the survey-points plug-in: its entry point. The commands are registered while
// the plug-in is loaded, the LISP functions in every open drawing, each call's changes to the
// point tables go back with the drawing's UNDO, and the point tables in use are stored in the
// drawing when it is saved.
#include "MoindresCarres/CDlgMoindresCarres.h"
#include "app/rxapp.h"
#include "Polygonales/commandesCalculs.h"
#include "commandesTopo.h"
#include "Topo/Commandes/demandesTopo.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "db/dbapserv.h"
#include "fonctionsLispTopo.h"
#include "Implantation/lispImplantation.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "tableFonctionsLisp.h"
#include "ui/controls.h"
#include "annulationTablesPoints.h"

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
      delete bibliothequeCodes;
      bibliothequeCodes = new tableCodification(nullptr);
      reinitialiserReglagesTopo();
      fonctionsLispTopo().decrire();  // for HELP
      enregistrerModelesTopo();
      enregistrerModelesCalculs();
      enregistrerModelesImplantation();
      enregistrerModelesMoindresCarres();
      enregistrerCommandesTopo();
      AfxInitRichEdit();
      break;
    case AcRx::kUnloadAppMsg:
      retirerCommandesTopo();
      // No drawing may keep a function whose code leaves with the plug-in.
      fonctionsLispTopo().retirerPartout();
      oublierDessinTopo(nullptr);
      delete bibliothequeCodes;
      bibliothequeCodes = nullptr;
      oublierModelesTopo();
      break;
    case AcRx::kLoadDwgMsg:
      fonctionsLispTopo().definir();
      break;
    case AcRx::kUnloadDwgMsg:
      fonctionsLispTopo().retirer();
      oublierDessinTopo(acdbHostApplicationServices()->workingDatabase());
      break;
    case AcRx::kInvkSubrMsg: {
      // The function's changes to the point tables go back with the drawing's UNDO.
      annulationTablesPoints tables;
      fonctionsLispTopo().executer(/*resultatVide=*/true);
      break;
    }
    case AcRx::kSaveMsg:
      sauverTablesPoints();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
