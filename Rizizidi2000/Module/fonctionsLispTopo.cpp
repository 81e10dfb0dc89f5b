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
    {"analyse", lispNonDisponible<1>},
    {"attrvisibility", lispNonDisponible<2>},
    {"implantauto", lispNonDisponible<3>},
    {"c:projpoly", lispNonDisponible<4>},
    {"c:vcode", lispVcode},
    {"ename_pt", lispEnamePt},
    {"getsegtype", lispNonDisponible<7>},
    {"k_getpt", lispKGetPt},
    {"maxnum", lispMaxNum},
    {"modif-attrib", lispNonDisponible<10>},
    {"reg_pts", lispRegPts},
    {"select_all", lispSelectAll},
    {"seloncode", lispSelonCode},
    {"selonnum", lispSelonNum},
    {"spdelfile", lispSpDelFile},
    {"superpos", lispNonDisponible<16>},
    {"sxd", lispNonDisponible<17>},
    {"wait_user", lispWaitUser},
    {"krvnaddpt", lispKrvnAddPt},
    {"loadcodept", lispLoadCodePt},
    {"addcodept", lispAddCodePt},
    {"resetcodespts", lispResetCodesPts},
    {"choixpoint", lispNonDisponible<23>},
    {"chgreppts", lispChgRepPts},
    {"updarxttxt", lispUpdArxTxt},
    {"c:decrireblock", lispNonDisponible<26>},
    {"c:tablegendes", lispNonDisponible<27>},
    {"c:gererLeves", lispNonDisponible<28>},
    {"C:pointsParDecalage", lispNonDisponible<29>},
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
