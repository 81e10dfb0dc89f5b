// The terrain plug-in's LISP function table: 119 rows whose positions are their function codes.
// The rows whose work comes in a later version say so and change nothing.
#include "fonctionsLispVrel.h"

#include "Analyse/Plateforme/CDlgPlateforme.h"
#include "Commandes/fonctionsAnalyse.h"
#include "Commandes/fonctionsCourbes.h"
#include "Commandes/fonctionsEditionMnt.h"
#include "Commandes/fonctionsTerrain.h"
#include "Donnees/donneesModule.h"
#include "Donnees/gestionDonnees.h"
#include "Analyse/commandesAnalyse.h"
#include "Clothoides/commandesClothoides.h"
#include "core/ads.h"
#include "Commandes/fonctionsLienPlong.h"
#include "Commandes/fonctionsPlanchesPtrav.h"
#include "Commandes/fonctionsProfils.h"
#include "Commandes/fonctionsPtrav.h"
#include "Commandes/fonctionsPtrav3d.h"
#include "Commandes/fonctionsPtravType.h"
#include "Terrain/triangulationLeves.h"

namespace {

// The functions that never change the profiles, the numbering settings or the cross-section
// types (the records UNDO takes back): terrain models, clothoids, listings and exports.
constexpr bool kSansChangement = true;

const fonctionLisp kFonctions[] = {
    {"C:FindPtrav", lspFindPtrav},
    {"C:CHOISIRPROFIL", lspChoisirProfil},
    {"C:CREERPROFIL", lspCreerProfil},
    {"c:DessinerAxe", lspDessinerAxe, kSansChangement},
    {"PLVERSAXE", lspPlVersAxe},
    {"C:GPrvPlong", lspGPrvPlong},
    {"C:PlanGrep", lspPlanGrep},
    {"C:INVERSERAXE", lspInverserAxe},
    {"c:LocaliserProfil", lspLocaliserProfil, kSansChangement},
    {"C:RepOnPlong", lspRepOnPlong},
    {"C:PrelevAltis", lspPrelevAltis},
    {"lspGetPlong", lspGetPlong},
    {"PLplacerTnSurProfil", lspPlacerTnSurProfil},
    {"C:AffPtravType", lspAffPtravType},
    {"C:REPPTRAVTYPE", lspRepPtravType},
    {"C:CHECKLIST", lspChecklist, kSansChangement},
    {"C:CLOTHSELONTGTES", lspClothSelonTgtes, kSansChangement},
    {"C:Cotations", lspCotations},
    {"C:TRACEPLAN", lspTracePlan},
    {"C:DessTous", lspDessTous},
    {"C:Dess1", lspDess1},
    {"C:DRWCLOTH", lspDrwCloth, kSansChangement},
    {"C:DessSerie", lspDessSerie},
    {"C:DefProfil", lspDefProfil},
    {"C:GetProjet", lspGetProjet},
    {"C:ExportCub", lspExportCub, kSansChangement},
    {"C:INFOSCLOTH", lspInfosCloth, kSansChangement},
    {"C:Calculer", lspCalculer},
    {"C:ListerPtrav", lspListerPtrav, kSansChangement},
    {"C:PutInCB", lspPutInCB, kSansChangement},
    {"C:LICAR", lspLicar, kSansChangement},
    {"C:LIMITESLICAR2D", lspLimitesLicar2d, kSansChangement},
    {"C:LIMITESLICAR3D", lspLimitesLicar3d, kSansChangement},
    {"C:PlanVRep", lspPlanVRep},
    {"C:QPRELEV", lspQPrelev, kSansChangement},
    {"C:CLOTHARCARCARC", lspClothArcArcArc, kSansChangement},
    {"C:CLOTHALAC", lspClothAlaC, kSansChangement},
    {"C:CLOTHALAS", lspClothAlaS, kSansChangement},
    {"C:CLOTHLICERCLE", lspClothLiCercle, kSansChangement},
    {"C:CLOTHLARCL", raccorderDeuxDroites, kSansChangement},
    {"C:REDRAWCLOTH", lspRedrawCloth, kSansChangement},
    {"AXEVERSPL", lspAxeVersPl},
    {"PL_TRANSFERTDATA", lspTransfertData},
    {"C:Surfaces", lspSurfaces},
    {"C:OUTAXEPLAN", lspOutAxePlan, kSansChangement},
    {"C:PTRAVTO3DFACES", lspPtravTo3dFaces},
    {"C:TNTRANSFORMZ", lspTnTransformZ, kSansChangement},
    {"C:LTER", lspLter, kSansChangement},
    {"C:PtravType", lspPtravType},
    {"C:VOIRCOUPESTN", lspVoirCoupesTn, kSansChangement},
    {"C:AXEMNTSUPP", lspAxeMntSupp},
    {"C:PTRAVTOMNT", lspPtravToMnt},
    {"C:ADOUCIRTN", lspAdoucirTn, kSansChangement},
    {"C:AXEDEPORTE", lspAxeDeporte},
    {"C:CARTEPENTES", lspCartePentes, kSansChangement},
    {"C:CRBHAUTCAPA", lspCrbHautCapa, kSansChangement},
    {"C:MOVEMNT", lspMoveMnt, kSansChangement},
    {"C:INTERSPLOBJS", lspIntersPlObjs},
    {"C:INTERSPLAXE", lspIntersPlAxe},
    {"C:3DPERMUT", lsp3DPermut, kSansChangement},
    {"C:3DSUPPR", lsp3DSuppr, kSansChangement},
    {"C:TRIANGULERLEVES", lspTriangulerLeves, kSansChangement},
    {"C:STATTRIANG", lspStatTriang, kSansChangement},
    {"C:STATTRIANGVISIBLES", lspStatTriangVisibles, kSansChangement},
    {"C:CHEMINSURMNT", lspCheminSurMnt, kSansChangement},
    {"C:PROJSURPTSMNT", lspProjSurPtsMnt, kSansChangement},
    {"C:TRI_ALTI_PT", lspTriAltiPt, kSansChangement},
    {"C:APPROXPNT", lspApproxPnt, kSansChangement},
    {"C:CacheTri", lspCacheTri, kSansChangement},
    {"C:POLHIDE", lspPolHide, kSansChangement},
    {"C:HIDEALLTRIS", lspHideAllTris, kSansChangement},
    {"C:POLHIDEOUT", lspPolHideOut, kSansChangement},
    {"C:QVOLUMECALC", lspQVolumeCalc, kSansChangement},
    {"C:LOADDATA", lspLoadData},
    {"C:LoadPrj", lspLoadPrj},
    {"C:LoadTri", lspLoadTri, kSansChangement},
    {"C:COMPAREMNT", lspCompareMnt, kSansChangement},
    {"C:3DDIST", lsp3DDist, kSansChangement},
    {"C:Affine_Tri", lspAffineTri, kSansChangement},
    {"C:UNLOADDATA", lspUnloadData},
    {"C:COUPERENTITE", lspCouperEntite, kSansChangement},
    {"C:AddTri", lspAddTri, kSansChangement},
    {"C:ENTREESTERRE", lspEntreesTerre, kSansChangement},
    {"C:EXPORTTOPTRAV", lspExportToPtrav},
    {"C:EXPORTTOPL", lspExportToPl},
    {"C:TriangulFNXYZ", lspTriangulFNXYZ, kSansChangement},
    {"C:TriangulFXYZ", lspTriangulFXYZ, kSansChangement},
    {"C:DLGPROFILS", lspDlgProfils},
    {"C:GERERMNT", lspGererMnt, kSansChangement},
    {"C:REVERTTRI", lspRevertTri, kSansChangement},
    {"C:Tn3DMaille", lspTn3DMaille, kSansChangement},
    {"C:INJLICAR", lspInjLicar, kSansChangement},
    {"C:EDITNUMEROT", lspEditNumerot},
    {"C:MDLNUMEROT", lspMdlNumerot},
    {"C:ALLTRISVISIBLES", lspAllTrisVisibles, kSansChangement},
    {"C:RenumPtrav", lspRenumPtrav},
    {"C:ParamVisu", lspParamVisu, kSansChangement},
    {"C:Permut", lspPermut, kSansChangement},
    {"C:VoirPlong", lspVoirPlong},
    {"C:PROJETERSURMNT", lspProjeterSurMnt, kSansChangement},
    {"C:LIMITESTN", lspLimitesTn, kSansChangement},
    {"C:LIMITESTN3D", lspLimitesTn3d, kSansChangement},
    {"C:LIREALTI", lspLireAlti, kSansChangement},
    {"C:SavePrj", lspSavePrj},
    {"C:SAVEDATA", lspSaveData},
    {"C:SaveTri", lspSaveTri, kSansChangement},
    {"C:POLDELTRIS", lspPolDelTris, kSansChangement},
    {"C:Deltri", lspDeltri, kSansChangement},
    {"C:REMOVEHIDDEN", lspRemoveHidden, kSansChangement},
    {"C:POLDELOUT", lspPolDelOut, kSansChangement},
    {"C:TN3DFACES", lspTn3DFaces, kSansChangement},
    {"C:3DTRITN", lsp3DTriTN, kSansChangement},
    {"C:Triangul", lspTriangul, kSansChangement},
    {"C:VOIRTRIANGULATION", lspVoirTriangulation, kSansChangement},
    {"C:Vtri", lspVtri, kSansChangement},
    {"C:Vniv", lspVniv, kSansChangement},
    {"C:POSTVREL", lspPostVrel, kSansChangement},
    {"C:OPTIMTRI", lspOptimTri, kSansChangement},
    {"C:OPTIONSSAUVEGARDEDATA", lspOptionsSauvegardeData},
};
static_assert(sizeof kFonctions / sizeof kFonctions[0] == kNombreFonctionsVrel);

const tableFonctionsLisp kTable(kFonctions);

}  // namespace

const tableFonctionsLisp& fonctionsLispVrel() { return kTable; }
