// vrel2000, the terrain plug-in: its entry point. It keeps one data set per drawing (created
// when the plug-in loads and for every drawing opened later), defines its LISP functions in every
// drawing, runs each call inside an undo group (the data set's changes going back with the
// drawing's on UNDO, the profiles' plan markers following their stations), and stores the
// drawing's data when it is saved.
#include <new>

#include "CUndoMark.h"
#include "annulationTablesPoints.h"
#include "Donnees/annulationDonnees.h"
#include "Donnees/donneesDessin.h"
#include "Donnees/donneesModule.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/vecteursDistancesHote.h"
#include "app/rxapp.h"
#include "db/dbapserv.h"
#include "db/entlist.h"
#include "Profil/CParamPlacementPlong.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "ed/output.h"
#include "fonctionsLispVrel.h"
#include "identifiant.h"
#include "lisp/lisp.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "ui/dialog.h"

ZR_PLUGIN_VERSION()

namespace {

void initialiserModule() {
  // Every terrain model of the plug-in reports through the host, the first one included, and
  // the cutters and edge displays draw on its screen.
  installerEnvironnementMntParDefaut(&environnementMntHote());
  installerTraceurVecteursParDefaut(&traceurVecteursHote());
  // Every profile holds its cross-section study, which its record stores.
  installerEtudesPtrav();
  enregistrerDocuments();
  listeModelesTerrain* modeles = donneesCourantes.modeles;
  if (modeles != nullptr && modeles->nbModeles() == 0)
    modeles->indiceCourant = modeles->ajouter(new modeleTerrain(kCapaciteModele));
  identifiants::amorcerSiNegatif();
}

void terminerModule() {
  reacteurDocuments().detacher();
  // No drawing may keep a function whose code leaves with the plug-in.
  fonctionsLispVrel().retirerPartout();
  gestionnaireDonnees().toutLiberer();
  donneesCourantes = donneesModule();
  oublierDessinTerrain(nullptr);
  libererParamPlacementPlong();
  zr::ui::unregisterTemplates(getModuleResourceHandle());
  installerEnvironnementMntParDefaut(nullptr);
  installerTraceurVecteursParDefaut(nullptr);
}

void definirFonctionsLisp() {
  fonctionsLispVrel().definir();
  acdbRegApp("ZUREREV4");
}

// The row of the function code, inside an undo group that takes back the data set's changes
// (the survey point tables' among them) with the drawing's; a code outside the table runs nothing
// and opens no group. A row that sets no result returns nothing. The row's own status is returned.
int executerFonctionLisp() {
  acedRetVoid();
  const int code = acedGetFunCode();
  if (code < 0 || code >= kNombreFonctionsVrel) return RTERROR;
  CUndoMark annulation;
  try {
    const fonctionLisp& ligne = fonctionsLispVrel().ligne(code);
    const bool laisseDonnees = ligne.annulation == kLaisseDonnees;
    annulationDonnees donnees(ligne.nom, laisseDonnees);
    // Whatever the function changed of the stations, the plan markers follow, in the same step.
    suiviReperesPlan reperes(laisseDonnees ? nullptr : &donneesCourantes.profils);
    annulationTablesPoints tables;
    return fonctionsLispVrel().executer(/*resultatVide=*/true);
  } catch (const std::bad_alloc&) {
    acutPrintf("\nEchec: memoire insuffisante !");
    return RTERROR;
  }
}

}  // namespace

// For other modules: the address of the data manager.
ZR_EXPORT void GetZurerevData(void*& out) { out = &gestionnaireDonnees(); }
// For tests and benchmarks: the address of what the UNDO pictures cost (compteursAnnulation).
ZR_EXPORT void GetZurerevAnnulation(void*& out) { out = const_cast<compteursAnnulation*>(&compteursAnnulationDonnees()); }

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
      initialiserModule();
      fonctionsLispVrel().decrire();  // for HELP
      break;
    case AcRx::kUnloadAppMsg:
      terminerModule();
      break;
    case AcRx::kLoadDwgMsg:
      definirFonctionsLisp();
      break;
    case AcRx::kUnloadDwgMsg:
      fonctionsLispVrel().retirer();
      break;
    case AcRx::kInvkSubrMsg:
      executerFonctionLisp();
      break;
    case AcRx::kSaveMsg:
      sauverDonneesDessinEnregistre();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
