// The horizontal alignment element's two records, in the tagged binary file and in a resbuf
// chain: one list of fields for both.
#include <cmath>

#include "elementAxePlan.h"
#include "supportStockage.h"
#include "tolerancesAlignements.h"

namespace {

// A stored value: finite, and within the bound that keeps lengths and points finite.
bool fini(double v) { return std::isfinite(v) && std::fabs(v) <= valeurMaxAlignement(); }

}  // namespace

bool elementAxePlan::lectureValide() const {
  if (type == ELEM_CLOTHOIDE) {
    const AcGePoint2d O = clotho.getOrigine();
    return fini(clotho.getAbscisseDebut()) && fini(clotho.getAbscisseFin()) && fini(O.x) && fini(O.y) &&
           fini(clotho.getOrientation()) && fini(clotho.getParametre()) && clotho.getParametre() > 0.0;
  }
  if (type != ELEM_DROITE && type != ELEM_ARC) return false;
  return fini(x1) && fini(y1) && fini(x2) && fini(y2) && fini(bulge) && fini(longueurStockee);
}

template <class Ecrivain>
int elementAxePlan::ecrire(Ecrivain& e) const {
  if (!e.entier(type)) return 0;
  // A clothoid element stores its sens and its clothoid, nothing of its own geometry.
  if (type == ELEM_CLOTHOIDE) return e.octet(sens) && e.objet(clotho) ? 1 : 0;
  return e.reel(x1) && e.reel(y1) && e.reel(x2) && e.reel(y2) && e.reel(bulge) && e.reel(longueurStockee) ? 1 : 0;
}

template <class Lecteur>
int elementAxePlan::lire(Lecteur& l) {
  elementAxePlan lu;
  if (!l.entier(&lu.type)) return 0;
  if (lu.type == ELEM_CLOTHOIDE) {
    unsigned char s = 1;
    if (!l.octet(&s) || !l.objet(lu.clotho)) return 0;
    lu.sens = s != 0 ? 1 : 0;
  } else if (!l.reel(&lu.x1) || !l.reel(&lu.y1) || !l.reel(&lu.x2) || !l.reel(&lu.y2) || !l.reel(&lu.bulge) ||
             !l.reel(&lu.longueurStockee)) {
    return 0;
  }
  if (!lu.lectureValide()) return 0;
  lu.actualiserExtremites();
  *this = lu;
  return 1;
}

ZR_SECTIONS_STOCKAGE(elementAxePlan)
