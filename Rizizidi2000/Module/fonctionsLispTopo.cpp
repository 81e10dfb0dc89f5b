// The LISP function table of the survey points.
#include "fonctionsLispTopo.h"

#include "core/ads.h"
#include "nonDisponible.h"
#include "tableFonctionsLisp.h"

namespace {

template <int I>
int lispNonDisponible();

const fonctionLisp kFonctions[] = {
    {"add_pt", lispNonDisponible<0>},
    {"analyse", lispNonDisponible<1>},
    {"attrvisibility", lispNonDisponible<2>},
    {"implantauto", lispNonDisponible<3>},
    {"c:projpoly", lispNonDisponible<4>},
    {"c:vcode", lispNonDisponible<5>},
    {"ename_pt", lispNonDisponible<6>},
    {"getsegtype", lispNonDisponible<7>},
    {"k_getpt", lispNonDisponible<8>},
    {"maxnum", lispNonDisponible<9>},
    {"modif-attrib", lispNonDisponible<10>},
    {"reg_pts", lispNonDisponible<11>},
    {"select_all", lispNonDisponible<12>},
    {"seloncode", lispNonDisponible<13>},
    {"selonnum", lispNonDisponible<14>},
    {"spdelfile", lispNonDisponible<15>},
    {"superpos", lispNonDisponible<16>},
    {"sxd", lispNonDisponible<17>},
    {"wait_user", lispNonDisponible<18>},
    {"krvnaddpt", lispNonDisponible<19>},
    {"loadcodept", lispNonDisponible<20>},
    {"addcodept", lispNonDisponible<21>},
    {"resetcodespts", lispNonDisponible<22>},
    {"choixpoint", lispNonDisponible<23>},
    {"chgreppts", lispNonDisponible<24>},
    {"updarxttxt", lispNonDisponible<25>},
    {"c:decrireblock", lispNonDisponible<26>},
    {"c:tablegendes", lispNonDisponible<27>},
    {"c:gererLeves", lispNonDisponible<28>},
    {"C:pointsParDecalage", lispNonDisponible<29>},
    {"C:ZoomLeve", lispNonDisponible<30>},
    {"selectionnerCode", lispNonDisponible<31>},
    {"c:TopJndre", lispNonDisponible<32>},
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
