// The terrain plug-in's LISP function table: 119 rows whose positions are their function codes.
// The rows whose work comes in a later version say so and change nothing.
#include "fonctionsLispVrel.h"

#include "commandesAnalyse.h"
#include "commandesClothoides.h"
#include "core/ads.h"
#include "dialoguePlateforme.h"
#include "donneesModule.h"
#include "ed/output.h"
#include "fonctionsAnalyse.h"
#include "fonctionsCourbes.h"
#include "fonctionsEditionMnt.h"
#include "fonctionsProfils.h"
#include "fonctionsPtrav.h"
#include "fonctionsPtravType.h"
#include "fonctionsTerrain.h"
#include "gestionDonnees.h"
#include "lisp/lisp.h"
#include "triangulationLeves.h"

namespace {

int nonDisponible();

const fonctionLisp kFonctions[] = {
    {"C:FindPtrav", lspFindPtrav},
    {"C:CHOISIRPROFIL", lspChoisirProfil},
    {"C:CREERPROFIL", lspCreerProfil},
    {"c:DessinerAxe", lspDessinerAxe},
    {"PLVERSAXE", nonDisponible},
    {"C:GPrvPlong", nonDisponible},
    {"C:PlanGrep", nonDisponible},
    {"C:INVERSERAXE", nonDisponible},
    {"c:LocaliserProfil", lspLocaliserProfil},
    {"C:RepOnPlong", nonDisponible},
    {"C:PrelevAltis", lspPrelevAltis},
    {"lspGetPlong", nonDisponible},
    {"PLplacerTnSurProfil", nonDisponible},
    {"C:AffPtravType", nonDisponible},
    {"C:REPPTRAVTYPE", nonDisponible},
    {"C:CHECKLIST", lspChecklist},
    {"C:CLOTHSELONTGTES", lspClothSelonTgtes},
    {"C:Cotations", nonDisponible},
    {"C:TRACEPLAN", nonDisponible},
    {"C:DessTous", nonDisponible},
    {"C:Dess1", nonDisponible},
    {"C:DRWCLOTH", lspDrwCloth},
    {"C:DessSerie", nonDisponible},
    {"C:DefProfil", lspDefProfil},
    {"C:GetProjet", nonDisponible},
    {"C:ExportCub", lspExportCub},
    {"C:INFOSCLOTH", lspInfosCloth},
    {"C:Calculer", lspCalculer},
    {"C:ListerPtrav", nonDisponible},
    {"C:PutInCB", lspPutInCB},
    {"C:LICAR", nonDisponible},
    {"C:LIMITESLICAR2D", nonDisponible},
    {"C:LIMITESLICAR3D", nonDisponible},
    {"C:PlanVRep", lspPlanVRep},
    {"C:QPRELEV", lspQPrelev},
    {"C:CLOTHARCARCARC", lspClothArcArcArc},
    {"C:CLOTHALAC", lspClothAlaC},
    {"C:CLOTHALAS", lspClothAlaS},
    {"C:CLOTHLICERCLE", lspClothLiCercle},
    {"C:CLOTHLARCL", nonDisponible},
    {"C:REDRAWCLOTH", lspRedrawCloth},
    {"AXEVERSPL", nonDisponible},
    {"PL_TRANSFERTDATA", nonDisponible},
    {"C:Surfaces", nonDisponible},
    {"C:OUTAXEPLAN", nonDisponible},
    {"C:PTRAVTO3DFACES", nonDisponible},
    {"C:TNTRANSFORMZ", lspTnTransformZ},
    {"C:LTER", lspLter},
    {"C:PtravType", lspPtravType},
    {"C:VOIRCOUPESTN", nonDisponible},
    {"C:AXEMNTSUPP", nonDisponible},
    {"C:PTRAVTOMNT", nonDisponible},
    {"C:ADOUCIRTN", lspAdoucirTn},
    {"C:AXEDEPORTE", nonDisponible},
    {"C:CARTEPENTES", lspCartePentes},
    {"C:CRBHAUTCAPA", lspCrbHautCapa},
    {"C:MOVEMNT", lspMoveMnt},
    {"C:INTERSPLOBJS", nonDisponible},
    {"C:INTERSPLAXE", nonDisponible},
    {"C:3DPERMUT", lsp3DPermut},
    {"C:3DSUPPR", lsp3DSuppr},
    {"C:TRIANGULERLEVES", lspTriangulerLeves},
    {"C:STATTRIANG", lspStatTriang},
    {"C:STATTRIANGVISIBLES", lspStatTriangVisibles},
    {"C:CHEMINSURMNT", lspCheminSurMnt},
    {"C:PROJSURPTSMNT", lspProjSurPtsMnt},
    {"C:TRI_ALTI_PT", lspTriAltiPt},
    {"C:APPROXPNT", lspApproxPnt},
    {"C:CacheTri", lspCacheTri},
    {"C:POLHIDE", lspPolHide},
    {"C:HIDEALLTRIS", lspHideAllTris},
    {"C:POLHIDEOUT", lspPolHideOut},
    {"C:QVOLUMECALC", lspQVolumeCalc},
    {"C:LOADDATA", lspLoadData},
    {"C:LoadPrj", lspLoadPrj},
    {"C:LoadTri", lspLoadTri},
    {"C:COMPAREMNT", lspCompareMnt},
    {"C:3DDIST", lsp3DDist},
    {"C:Affine_Tri", lspAffineTri},
    {"C:UNLOADDATA", lspUnloadData},
    {"C:COUPERENTITE", lspCouperEntite},
    {"C:AddTri", lspAddTri},
    {"C:ENTREESTERRE", lspEntreesTerre},
    {"C:EXPORTTOPTRAV", nonDisponible},
    {"C:EXPORTTOPL", nonDisponible},
    {"C:TriangulFNXYZ", lspTriangulFNXYZ},
    {"C:TriangulFXYZ", lspTriangulFXYZ},
    {"C:DLGPROFILS", lspDlgProfils},
    {"C:GERERMNT", lspGererMnt},
    {"C:REVERTTRI", lspRevertTri},
    {"C:Tn3DMaille", lspTn3DMaille},
    {"C:INJLICAR", lspInjLicar},
    {"C:EDITNUMEROT", lspEditNumerot},
    {"C:MDLNUMEROT", lspMdlNumerot},
    {"C:ALLTRISVISIBLES", lspAllTrisVisibles},
    {"C:RenumPtrav", lspRenumPtrav},
    {"C:ParamVisu", lspParamVisu},
    {"C:Permut", lspPermut},
    {"C:VoirPlong", nonDisponible},
    {"C:PROJETERSURMNT", lspProjeterSurMnt},
    {"C:LIMITESTN", lspLimitesTn},
    {"C:LIMITESTN3D", lspLimitesTn3d},
    {"C:LIREALTI", lspLireAlti},
    {"C:SavePrj", lspSavePrj},
    {"C:SAVEDATA", lspSaveData},
    {"C:SaveTri", lspSaveTri},
    {"C:POLDELTRIS", lspPolDelTris},
    {"C:Deltri", lspDeltri},
    {"C:REMOVEHIDDEN", lspRemoveHidden},
    {"C:POLDELOUT", lspPolDelOut},
    {"C:TN3DFACES", lspTn3DFaces},
    {"C:3DTRITN", lsp3DTriTN},
    {"C:Triangul", lspTriangul},
    {"C:VOIRTRIANGULATION", lspVoirTriangulation},
    {"C:Vtri", lspVtri},
    {"C:Vniv", lspVniv},
    {"C:POSTVREL", lspPostVrel},
    {"C:OPTIMTRI", lspOptimTri},
    {"C:OPTIONSSAUVEGARDEDATA", lspOptionsSauvegardeData},
};
static_assert(sizeof kFonctions / sizeof kFonctions[0] == kNombreFonctionsVrel);

const tableFonctionsLisp kTable(kFonctions);

// "\n<name> : fonction non disponible dans cette version."; no value, and the row fails.
int nonDisponible() {
  const int code = acedGetFunCode();
  const char* nom = code >= 0 && code < kNombreFonctionsVrel ? kFonctions[code].nom : "";
  acutPrintf("\n%s : fonction non disponible dans cette version.", nom);
  return RTERROR;
}

}  // namespace

const tableFonctionsLisp& fonctionsLispVrel() { return kTable; }
