// The horizontal alignment element's two records: in the tagged binary file and in a resbuf
// chain, written and read field by field in the same order.
#include <cmath>

#include "CResbuf.h"
#include "elementAxePlan.h"
#include "fichierTague.h"

namespace {

bool fini(double v) { return std::isfinite(v); }

}  // namespace

// A clothoid needs finite stored values and a parameter above zero, and a NaN parameter fails that
// test. A line or an arc needs all six of its values finite, and any other type tag fails.
bool elementAxePlan::lectureValide() const {
  if (type == ELEM_CLOTHOIDE) {
    const AcGePoint2d O = clotho.getOrigine();
    return fini(clotho.getAbscisseDebut()) && fini(clotho.getAbscisseFin()) && fini(O.x) && fini(O.y) &&
           fini(clotho.getOrientation()) && fini(clotho.getParametre()) && clotho.getParametre() > 0.0;
  }
  if (type != ELEM_DROITE && type != ELEM_ARC) return false;
  return fini(x1) && fini(y1) && fini(x2) && fini(y2) && fini(bulge) && fini(longueurStockee);
}

// Layout: the int type, then for a clothoid one char of sens and the clothoid's own record,
// otherwise six doubles x1, y1, x2, y2, bulge, longueurStockee. Both loaders read in this order.
int elementAxePlan::SaveToFile(int fd) const {
  if (!ecrireEntier(fd, &type)) return 0;
  if (type == ELEM_CLOTHOIDE) {
    const char s = static_cast<char>(sens);
    return ecrireCar(fd, &s) && clotho.SaveToFile(fd) ? 1 : 0;
  }
  const double valeurs[6] = {x1, y1, x2, y2, bulge, longueurStockee};
  for (const double& v : valeurs) {
    if (!ecrireReel(fd, &v)) return 0;
  }
  return 1;
}

int elementAxePlan::LoadFromFile(int fd) {
  // The record is read into a fresh element, so a short or invalid record leaves *this unchanged,
  // though the file has moved past what was read.
  elementAxePlan lu;
  if (!lireEntier(fd, &lu.type)) return 0;
  if (lu.type == ELEM_CLOTHOIDE) {
    char s = 1;
    if (!lireCar(fd, &s) || !lu.clotho.LoadFromFile(fd)) return 0;
    // Any nonzero byte reads back as 1, so the sens stays 0 or 1.
    lu.sens = s != 0 ? 1 : 0;
  } else {
    double* champs[6] = {&lu.x1, &lu.y1, &lu.x2, &lu.y2, &lu.bulge, &lu.longueurStockee};
    for (double* champ : champs) {
      if (!lireReel(fd, champ)) return 0;
    }
  }
  if (!lu.lectureValide()) return 0;
  lu.actualiserExtremites();
  *this = lu;
  return 1;
}

int elementAxePlan::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(type)) return 0;
  if (type == ELEM_CLOTHOIDE) {
    return rb.addChar(static_cast<char>(sens)) && clotho.SaveToXrecord(rb) ? 1 : 0;
  }
  const double valeurs[6] = {x1, y1, x2, y2, bulge, longueurStockee};
  for (double v : valeurs) {
    if (!rb.addDouble(v)) return 0;
  }
  return 1;
}

int elementAxePlan::LoadFromXrecord(CResbuf& rb) {
  // Same field order and checks as LoadFromFile; on any failure *this is left as it was.
  elementAxePlan lu;
  if (!rb.getInt(&lu.type)) return 0;
  if (lu.type == ELEM_CLOTHOIDE) {
    char s = 1;
    if (!rb.getChar(&s) || !lu.clotho.LoadFromXrecord(rb)) return 0;
    lu.sens = s != 0 ? 1 : 0;
  } else {
    double* champs[6] = {&lu.x1, &lu.y1, &lu.x2, &lu.y2, &lu.bulge, &lu.longueurStockee};
    for (double* champ : champs) {
      if (!rb.getDouble(champ)) return 0;
    }
  }
  if (!lu.lectureValide()) return 0;
  lu.actualiserExtremites();
  *this = lu;
  return 1;
}
