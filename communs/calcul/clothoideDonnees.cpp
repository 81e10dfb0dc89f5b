// The drawing data of a clothoid: the record its polyline carries, and how the piece is rebuilt
// from it.
#include <algorithm>
#include <cmath>

#include "Geometrie.h"
#include "clothoide.h"
#include "core/resbuf.h"

namespace {

// Second item of the drawing data: says the polyline is a clothoid.
constexpr int kMarqueClothoide = 123411412;
// A frame whose axes are not of equal length and square within this (relative) is not one.
constexpr double kToleranceCadre = 1e-9;
// The frame must give back the end points within this, relative to the piece's size.
constexpr double kToleranceExtremites = 1e-7;

// The next item of the chain when it is a 1011 point.
const resbuf* pointSuivant(const resbuf* rb, AcGePoint2d& p) {
  const resbuf* suivant = rb != nullptr ? rb->rbnext : nullptr;
  if (suivant == nullptr || suivant->restype != 1011) return nullptr;
  // A point that is not finite is damaged data: the clothoid is not read from it.
  if (!std::isfinite(suivant->resval.rpoint[0]) || !std::isfinite(suivant->resval.rpoint[1])) return nullptr;
  p.set(suivant->resval.rpoint[0], suivant->resval.rpoint[1]);
  return suivant;
}

}  // namespace

resbuf* clothoide::creerXdata() const {
  const double bas = abscisseMin(), haut = abscisseMax();
  AcGePoint2d debut, fin, sommet, centreDebut, centreFin;
  getPointA(bas, debut);
  getPointA(haut, fin);
  if (!getSommetTangentes(sommet)) sommet.set(0.0, 0.0);
  getCentreCourbure(bas, centreDebut);
  getCentreCourbure(haut, centreFin);
  actualiserMatrices();
  const AcGePoint2d axeX = localVersMonde * AcGePoint2d(A, 0.0);
  const AcGePoint2d axeY = localVersMonde * AcGePoint2d(0.0, A);
  const AcGePoint2d points[] = {debut, fin, sommet, centreDebut, centreFin, origine, axeX, axeY};
  resbuf* chaine = acutBuildList(1001, kApplicationClothoide, 1071, kMarqueClothoide, 0);
  resbuf* queue = chaine != nullptr ? chaine->rbnext : nullptr;
  for (const AcGePoint2d& p : points) {
    if (queue == nullptr) break;
    const ads_point xyz = {p.x, p.y, 0.0};
    queue->rbnext = acutBuildList(1011, xyz, 0);
    queue = queue->rbnext;
  }
  if (queue == nullptr) {
    acutRelRb(chaine);
    return nullptr;
  }
  return chaine;
}

// The piece from its local frame (inflection point, points at distance A along the local axes)
// and the radii at its ends; 0 when the frame is missing, is not one, or does not give back the
// end points of the record.
int clothoide::lireCadre(const resbuf* dernierPoint, const AcGePoint2d& debut, const AcGePoint2d& fin,
                         double R1, double R2) {
  AcGePoint2d O, X, Y;
  const resbuf* rb = pointSuivant(dernierPoint, O);
  rb = pointSuivant(rb, X);
  if (pointSuivant(rb, Y) == nullptr) return 0;
  const AcGeVector2d u = X - O, v = Y - O;
  const double parametre = u.length();
  if (!(parametre > 0.0) || !std::isfinite(parametre)) return 0;
  if (std::fabs(v.length() - parametre) > kToleranceCadre * parametre) return 0;
  if (std::fabs(u.dotProduct(v)) > kToleranceCadre * parametre * parametre) return 0;
  clothoide lu;
  const double s1 = abscisseDeRayonClothoide(parametre, R1);
  const double s2 = abscisseDeRayonClothoide(parametre, R2);
  lu.setAbscissesEtParametre(s1, s2, parametre);
  lu.setOrigine(O.x, O.y);
  lu.setOrientation(atan2Positive(u.y, u.x));
  lu.setMiroir(u.crossProduct(v) < 0.0 ? 1 : 0);
  const double taille = std::max({1.0, parametre, debut.distanceTo(fin)});
  if (!(lu.getPointDebut().distanceTo(debut) <= kToleranceExtremites * taille)) return 0;
  if (!(lu.getPointFin().distanceTo(fin) <= kToleranceExtremites * taille)) return 0;
  *this = lu;
  return 1;
}

int clothoide::lireResbufXdata(const resbuf* chaine, messagesCalcul& messages) {
  if (chaine == nullptr) return 0;
  const resbuf* rb = chaine->rbnext;
  if (rb == nullptr || rb->restype != 1071 || rb->resval.rlong != kMarqueClothoide) return 0;
  AcGePoint2d points[5];
  for (AcGePoint2d& p : points) {
    rb = pointSuivant(rb, p);
    if (rb == nullptr) return 0;
  }
  const AcGePoint2d &debut = points[0], &fin = points[1], &sommet = points[2];
  const double R1 = debut.distanceTo(points[3]);
  const double R2 = fin.distanceTo(points[4]);
  if (!(R1 > kToleranceClothoide) && !(R2 > kToleranceClothoide)) return 0;
  if (lireCadre(rb, debut, fin, R1, R2)) return 1;
  return construireSelonTangentes(R1, R2, debut, fin, sommet, messages) == etatConstruction::construite ? 1 : 0;
}
