// The LISP function table of the survey points.
#include "fonctionsLispTopo.h"

#include "core/ads.h"
#include "lispTopo.h"
#include "nonDisponible.h"
#include "tableFonctionsLisp.h"

namespace {

template <int I>
int lispNonDisponible();

const fonctionLisp kFonctions[] = {
    {"add_pt", lispAddPt},
    {"analyse", lispAnalyse},
    {"attrvisibility", lispAttrVisibility},
    {"implantauto", lispNonDisponible<3>},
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

// Says that the row's work is not done yet; the caller gets no value and the row reports failure.
template <int I>
int lispNonDisponible() {
  annoncerNonDisponible(kFonctions[I].nom);
  return RTERROR;
}

const tableFonctionsLisp kTable(kFonctions);

}  // namespace

const tableFonctionsLisp& fonctionsLispTopo() { return kTable; }
