// The LISP function table of the survey points.
#include "fonctionsLispTopo.h"

#include "core/ads.h"
#include "Implantation/lispImplantation.h"
#include "Topo/Commandes/lispTopo.h"
#include "tableFonctionsLisp.h"

namespace {

const fonctionLisp kFonctions[] = {
    {"add_pt", lispAddPt},
    {"analyse", lispAnalyse},
    {"attrvisibility", lispAttrVisibility},
    {"implantauto", lispImplantAuto},
    {"c:projpoly", lispProjPoly},
    {"c:vcode", lispVcode},
    {"ename_pt", lispEnamePt},
    {"getsegtype", lispGetSegType},
    {"k_getpt", lispKGetPt},
    {"maxnum", lispMaxNum},
    {"modif-attrib", lispModifAttrib},
    {"reg_pts", lispRegPts},
    {"select_all", lispSelectAll},
    {"seloncode", lispSelonCode},
    {"selonnum", lispSelonNum},
    {"spdelfile", lispSpDelFile},
    {"superpos", lispSuperpos},
    {"sxd", lispSxd},
    {"wait_user", lispWaitUser},
    {"krvnaddpt", lispKrvnAddPt},
    {"loadcodept", lispLoadCodePt},
    {"addcodept", lispAddCodePt},
    {"resetcodespts", lispResetCodesPts},
    {"choixpoint", lispChoixPoint},
    {"chgreppts", lispChgRepPts},
    {"updarxttxt", lispUpdArxTxt},
    {"c:decrireblock", lispDecrireBlock},
    {"c:tablegendes", lispTableLegendes},
    {"c:gererLeves", lispGererLeves},
    {"C:pointsParDecalage", lispPointsParDecalage},
    {"C:ZoomLeve", lispZoomLeve},
    {"selectionnerCode", lispSelectionnerCode},
    {"c:TopJndre", lispTopJndre},
};
static_assert(sizeof kFonctions / sizeof kFonctions[0] == 33);

const tableFonctionsLisp kTable(kFonctions);

}  // namespace

const tableFonctionsLisp& fonctionsLispTopo() { return kTable; }
