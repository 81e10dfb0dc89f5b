// The terrain plug-in's LISP function table: 119 rows whose positions are their function codes.
// The rows whose work comes in a later version say so and change nothing.
#include "fonctionsLispVrel.h"

#include "commandesAnalyse.h"
#include "commandesClothoides.h"
#include "core/ads.h"
#include "dialoguePlateforme.h"
#include "donneesModule.h"
#include "fonctionsAnalyse.h"
#include "fonctionsCourbes.h"
#include "fonctionsEditionMnt.h"
#include "fonctionsProfils.h"
#include "fonctionsPtravType.h"
#include "fonctionsTerrain.h"
#include "gestionDonnees.h"
#include "triangulationLeves.h"

namespace {

const fonctionLisp kFonctions[] = {
    {"C:FindPtrav", lspFindPtrav},
    {"C:CHOISIRPROFIL", lspChoisirProfil},
    {"C:CREERPROFIL", lspCreerProfil},
    {"c:DessinerAxe", lspDessinerAxe},
    {"PLVERSAXE", fonctionNonDisponible},
    {"C:GPrvPlong", lspGPrvPlong},
    {"C:PlanGrep", lspPlanGrep},
    {"C:INVERSERAXE", lspInverserAxe},
    {"c:LocaliserProfil", lspLocaliserProfil},
    {"C:RepOnPlong", lspRepOnPlong},
    {"C:PrelevAltis", lspPrelevAltis},
    {"lspGetPlong", fonctionNonDisponible},
    {"PLplacerTnSurProfil", fonctionNonDisponible},
    {"C:AffPtravType", fonctionNonDisponible},
    {"C:REPPTRAVTYPE", lspRepPtravType},
    {"C:CHECKLIST", lspChecklist},
    {"C:CLOTHSELONTGTES", lspClothSelonTgtes},
    {"C:Cotations", fonctionNonDisponible},
    {"C:TRACEPLAN", fonctionNonDisponible},
    {"C:DessTous", fonctionNonDisponible},
    {"C:Dess1", fonctionNonDisponible},
    {"C:DRWCLOTH", lspDrwCloth},
    {"C:DessSerie", fonctionNonDisponible},
    {"C:DefProfil", lspDefProfil},
    {"C:GetProjet", lspGetProjet},
    {"C:ExportCub", fonctionNonDisponible},
    {"C:INFOSCLOTH", lspInfosCloth},
    {"C:Calculer", fonctionNonDisponible},
    {"C:ListerPtrav", fonctionNonDisponible},
    {"C:PutInCB", fonctionNonDisponible},
    {"C:LICAR", fonctionNonDisponible},
    {"C:LIMITESLICAR2D", fonctionNonDisponible},
    {"C:LIMITESLICAR3D", fonctionNonDisponible},
    {"C:PlanVRep", lspPlanVRep},
    {"C:QPRELEV", lspQPrelev},
    {"C:CLOTHARCARCARC", lspClothArcArcArc},
    {"C:CLOTHALAC", lspClothAlaC},
    {"C:CLOTHALAS", lspClothAlaS},
    {"C:CLOTHLICERCLE", lspClothLiCercle},
    {"C:CLOTHLARCL", fonctionNonDisponible},
    {"C:REDRAWCLOTH", lspRedrawCloth},
    {"AXEVERSPL", fonctionNonDisponible},
    {"PL_TRANSFERTDATA", fonctionNonDisponible},
    {"C:Surfaces", fonctionNonDisponible},
    {"C:OUTAXEPLAN", lspOutAxePlan},
    {"C:PTRAVTO3DFACES", fonctionNonDisponible},
    {"C:TNTRANSFORMZ", lspTnTransformZ},
    {"C:LTER", lspLter},
    {"C:PtravType", lspPtravType},
    {"C:VOIRCOUPESTN", lspVoirCoupesTn},
    {"C:AXEMNTSUPP", fonctionNonDisponible},
    {"C:PTRAVTOMNT", fonctionNonDisponible},
    {"C:ADOUCIRTN", lspAdoucirTn},
    {"C:AXEDEPORTE", lspAxeDeporte},
    {"C:CARTEPENTES", lspCartePentes},
    {"C:CRBHAUTCAPA", lspCrbHautCapa},
    {"C:MOVEMNT", lspMoveMnt},
    {"C:INTERSPLOBJS", fonctionNonDisponible},
    {"C:INTERSPLAXE", fonctionNonDisponible},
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
    {"C:EXPORTTOPTRAV", lspExportToPtrav},
    {"C:EXPORTTOPL", lspExportToPl},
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
    {"C:VoirPlong", lspVoirPlong},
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

}  // namespace

const tableFonctionsLisp& fonctionsLispVrel() { return kTable; }
