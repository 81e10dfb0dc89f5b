// The terrain plug-in's LISP function table: 119 rows whose positions are their function codes.
// The rows whose work comes in a later version say so and change nothing.
#include "fonctionsLispVrel.h"

#include "commandesClothoides.h"
#include "core/ads.h"
#include "donneesModule.h"
#include "ed/output.h"
#include "fonctionsEditionMnt.h"
#include "fonctionsTerrain.h"
#include "gestionDonnees.h"
#include "lisp/lisp.h"
#include "triangulationLeves.h"

namespace {

int nonDisponible();

const fonctionLisp kFonctions[] = {
    {"C:FindPtrav", nonDisponible},
    {"C:CHOISIRPROFIL", nonDisponible},
    {"C:CREERPROFIL", nonDisponible},
    {"c:DessinerAxe", nonDisponible},
    {"PLVERSAXE", nonDisponible},
    {"C:GPrvPlong", nonDisponible},
    {"C:PlanGrep", nonDisponible},
    {"C:INVERSERAXE", nonDisponible},
    {"c:LocaliserProfil", nonDisponible},
    {"C:RepOnPlong", nonDisponible},
    {"C:PrelevAltis", nonDisponible},
    {"lspGetPlong", nonDisponible},
    {"PLplacerTnSurProfil", nonDisponible},
    {"C:AffPtravType", nonDisponible},
    {"C:REPPTRAVTYPE", nonDisponible},
    {"C:CHECKLIST", nonDisponible},
    {"C:CLOTHSELONTGTES", lspClothSelonTgtes},
    {"C:Cotations", nonDisponible},
    {"C:TRACEPLAN", nonDisponible},
    {"C:DessTous", nonDisponible},
    {"C:Dess1", nonDisponible},
    {"C:DRWCLOTH", lspDrwCloth},
    {"C:DessSerie", nonDisponible},
    {"C:DefProfil", nonDisponible},
    {"C:GetProjet", nonDisponible},
    {"C:ExportCub", nonDisponible},
    {"C:INFOSCLOTH", lspInfosCloth},
    {"C:Calculer", nonDisponible},
    {"C:ListerPtrav", nonDisponible},
    {"C:PutInCB", nonDisponible},
    {"C:LICAR", nonDisponible},
    {"C:LIMITESLICAR2D", nonDisponible},
    {"C:LIMITESLICAR3D", nonDisponible},
    {"C:PlanVRep", nonDisponible},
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
    {"C:LTER", nonDisponible},
    {"C:PtravType", nonDisponible},
    {"C:VOIRCOUPESTN", nonDisponible},
    {"C:AXEMNTSUPP", nonDisponible},
    {"C:PTRAVTOMNT", nonDisponible},
    {"C:ADOUCIRTN", nonDisponible},
    {"C:AXEDEPORTE", nonDisponible},
    {"C:CARTEPENTES", nonDisponible},
    {"C:CRBHAUTCAPA", nonDisponible},
    {"C:MOVEMNT", nonDisponible},
    {"C:INTERSPLOBJS", nonDisponible},
    {"C:INTERSPLAXE", nonDisponible},
    {"C:3DPERMUT", lsp3DPermut},
    {"C:3DSUPPR", lsp3DSuppr},
    {"C:TRIANGULERLEVES", lspTriangulerLeves},
    {"C:STATTRIANG", lspStatTriang},
    {"C:STATTRIANGVISIBLES", lspStatTriangVisibles},
    {"C:CHEMINSURMNT", nonDisponible},
    {"C:PROJSURPTSMNT", nonDisponible},
    {"C:TRI_ALTI_PT", nonDisponible},
    {"C:APPROXPNT", nonDisponible},
    {"C:CacheTri", lspCacheTri},
    {"C:POLHIDE", nonDisponible},
    {"C:HIDEALLTRIS", nonDisponible},
    {"C:POLHIDEOUT", nonDisponible},
    {"C:QVOLUMECALC", nonDisponible},
    {"C:LOADDATA", lspLoadData},
    {"C:LoadPrj", lspLoadPrj},
    {"C:LoadTri", lspLoadTri},
    {"C:COMPAREMNT", nonDisponible},
    {"C:3DDIST", nonDisponible},
    {"C:Affine_Tri", lspAffineTri},
    {"C:UNLOADDATA", lspUnloadData},
    {"C:COUPERENTITE", nonDisponible},
    {"C:AddTri", lspAddTri},
    {"C:ENTREESTERRE", lspEntreesTerre},
    {"C:EXPORTTOPTRAV", nonDisponible},
    {"C:EXPORTTOPL", nonDisponible},
    {"C:TriangulFNXYZ", lspTriangulFNXYZ},
    {"C:TriangulFXYZ", lspTriangulFXYZ},
    {"C:DLGPROFILS", nonDisponible},
    {"C:GERERMNT", lspGererMnt},
    {"C:REVERTTRI", nonDisponible},
    {"C:Tn3DMaille", lspTn3DMaille},
    {"C:INJLICAR", lspInjLicar},
    {"C:EDITNUMEROT", nonDisponible},
    {"C:MDLNUMEROT", nonDisponible},
    {"C:ALLTRISVISIBLES", nonDisponible},
    {"C:RenumPtrav", nonDisponible},
    {"C:ParamVisu", nonDisponible},
    {"C:Permut", lspPermut},
    {"C:VoirPlong", nonDisponible},
    {"C:PROJETERSURMNT", lspProjeterSurMnt},
    {"C:LIMITESTN", nonDisponible},
    {"C:LIMITESTN3D", nonDisponible},
    {"C:LIREALTI", lspLireAlti},
    {"C:SavePrj", lspSavePrj},
    {"C:SAVEDATA", lspSaveData},
    {"C:SaveTri", lspSaveTri},
    {"C:POLDELTRIS", nonDisponible},
    {"C:Deltri", lspDeltri},
    {"C:REMOVEHIDDEN", nonDisponible},
    {"C:POLDELOUT", nonDisponible},
    {"C:TN3DFACES", nonDisponible},
    {"C:3DTRITN", lsp3DTriTN},
    {"C:Triangul", lspTriangul},
    {"C:VOIRTRIANGULATION", nonDisponible},
    {"C:Vtri", lspVtri},
    {"C:Vniv", lspVniv},
    {"C:POSTVREL", nonDisponible},
    {"C:OPTIMTRI", nonDisponible},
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
