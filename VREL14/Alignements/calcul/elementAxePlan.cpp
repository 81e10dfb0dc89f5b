// The horizontal alignment element: its geometry (arc, length, points and directions at a
// distance, membership, feet of perpendiculars, sample stations) and its reversal.
#include "elementAxePlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "gisement.h"
#include "tolerancesAlignements.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeuxPi = 2.0 * kPi;
// A point within this of the circle is on an arc element.
constexpr double kToleranceCercle = 1e-5;
// A point within this of a clothoid element's nearest point is on it.
constexpr double kEcartClothoideMax = 0.01;
// An arc's tangent direction or relative angle this close to 0 (or a whole turn) is 0.
constexpr double kToleranceAngle = 1e-5;
// Split ratio of the clothoid's adaptive abscissas.
constexpr double kRapportEchantillons = 0.9;

// The arc of a line or arc element whose bulge is not zero, in the element's own terms.
struct arcElement {
  AcGePoint2d centre;
  double rayon = 0.0;
  double angleP1 = 0.0, angleP2 = 0.0;  // directions of P1 and P2 from the centre
  double balayage = 0.0;                // sweep, in (0, 2 pi): 4 atan |bulge|
  // The counter-clockwise start and end: P1 then P2 for a positive bulge, exchanged otherwise.
  double debutTrigo(double bulge) const { return bulge > 0.0 ? angleP1 : angleP2; }
  double finTrigo(double bulge) const { return bulge > 0.0 ? angleP2 : angleP1; }
};

// Chord c, radius |c/4 (b + 1/b)|, centre on the chord's perpendicular at (1/b - b)/4 chords.
arcElement arcDe(const AcGePoint2d& P1, const AcGePoint2d& P2, double b) {
  arcElement a;
  const double corde = P1.distanceTo(P2);
  a.rayon = std::fabs(corde / 4.0 * (b + 1.0 / b));
  const double k = (1.0 / b - b) / 4.0;
  a.centre.set((P1.x + P2.x) / 2.0 + (P1.y - P2.y) * k, (P1.y + P2.y) / 2.0 + (P2.x - P1.x) * k);
  a.angleP1 = atan2Positive(P1.y - a.centre.y, P1.x - a.centre.x);
  a.angleP2 = atan2Positive(P2.y - a.centre.y, P2.x - a.centre.x);
  a.balayage = 4.0 * std::atan(std::fabs(b));
  return a;
}

AcGePoint2d pointPolaire(const AcGePoint2d& centre, double rayon, double angle) {
  return {centre.x + rayon * std::cos(angle), centre.y + rayon * std::sin(angle)};
}

void ajouterSansDoublon(AcArray<double>& pks, double v) {
  if (pks.length() == 0 || pks[pks.length() - 1] != v) pks.append(v);
}

}  // namespace

elementAxePlan::elementAxePlan(int t) : type(t) {}

void elementAxePlan::definirDroite(const AcGePoint2d& P1, const AcGePoint2d& P2) {
  *this = elementAxePlan(ELEM_DROITE);
  x1 = P1.x;
  y1 = P1.y;
  x2 = P2.x;
  y2 = P2.y;
  longueurStockee = longueur();
}

void elementAxePlan::definirArc(const AcGePoint2d& P1, const AcGePoint2d& P2, double b) {
  definirDroite(P1, P2);
  if (std::fabs(b) < tolAxePlan()) return;
  type = ELEM_ARC;
  bulge = b;
  longueurStockee = longueur();
}

void elementAxePlan::definirClothoide(const clothoide& piece, int s) {
  *this = elementAxePlan(ELEM_CLOTHOIDE);
  clotho = piece;
  sens = s != 0 ? 1 : 0;
  actualiserExtremites();
}

void elementAxePlan::actualiserExtremites() {
  if (type != ELEM_CLOTHOIDE) return;
  AcGePoint2d debut, fin;
  getPointDebut(debut);
  getPointFin(fin);
  x1 = debut.x;
  y1 = debut.y;
  x2 = fin.x;
  y2 = fin.y;
  longueurStockee = longueur();
}

elementAxePlan::forme elementAxePlan::formeEffective() const {
  if (type == ELEM_CLOTHOIDE) return forme::clothoide;
  if (type != ELEM_DROITE && type != ELEM_ARC) return forme::aucune;
  return std::fabs(bulge) >= tolAxePlan() ? forme::arc : forme::droite;
}

int elementAxePlan::calculerArc(AcGePoint2d& centre, double& rayon, double& angleDebut, double& angleFin) const {
  if (std::fabs(bulge) < tolAxePlan()) return 0;
  const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
  centre = a.centre;
  rayon = a.rayon;
  angleDebut = a.angleP1;
  angleFin = a.angleP2;
  return 1;
}

double elementAxePlan::longueur() const {
  switch (formeEffective()) {
    case forme::droite:
      return getPoint2dDebut().distanceTo(getPoint2dFin());
    case forme::arc: {
      const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
      return a.rayon * a.balayage;
    }
    case forme::clothoide:
      return std::fabs(clotho.getAbscisseFin() - clotho.getAbscisseDebut());
    case forme::aucune:
      break;
  }
  return 0.0;
}

bool elementAxePlan::abscissesCroissantes() const {
  const bool debutAvantFin = clotho.getAbscisseDebut() <= clotho.getAbscisseFin();
  return sens != 0 ? debutAvantFin : !debutAvantFin;
}

double elementAxePlan::abscisseA(double d) const {
  const double depart = sens != 0 ? clotho.getAbscisseDebut() : clotho.getAbscisseFin();
  return abscissesCroissantes() ? depart + d : depart - d;
}

double elementAxePlan::distanceDAbscisse(double s) const {
  const double depart = sens != 0 ? clotho.getAbscisseDebut() : clotho.getAbscisseFin();
  return abscissesCroissantes() ? s - depart : depart - s;
}

double elementAxePlan::pointEtAngleA(double d, AcGePoint3d& P) const {
  switch (formeEffective()) {
    case forme::droite: {
      const AcGePoint2d P1 = getPoint2dDebut(), P2 = getPoint2dFin();
      const double L = P1.distanceTo(P2);
      const double t = L > 0.0 ? d / L : 0.0;
      P.set(P1.x + t * (P2.x - P1.x), P1.y + t * (P2.y - P1.y), 0.0);
      return atan2Positive(P2.y - P1.y, P2.x - P1.x);
    }
    case forme::arc: {
      const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
      const double tour = a.rayon > 0.0 ? d / a.rayon : 0.0;
      const double theta = bulge > 0.0 ? a.angleP1 + tour : a.angleP1 - tour;
      const AcGePoint2d Q = pointPolaire(a.centre, a.rayon, theta);
      P.set(Q.x, Q.y, 0.0);
      const double direction = reduireTour(bulge > 0.0 ? theta + kPi / 2.0 : theta - kPi / 2.0);
      return direction < kToleranceAngle || kDeuxPi - direction < kToleranceAngle ? 0.0 : direction;
    }
    case forme::clothoide: {
      const double s = abscisseA(d);
      AcGePoint2d Q;
      AcGeVector2d T;
      clotho.getPointA(s, Q);
      clotho.getTangente(s, T);
      if (!abscissesCroissantes()) T = -T;
      P.set(Q.x, Q.y, 0.0);
      return atan2Positive(T.y, T.x);
    }
    case forme::aucune:
      break;
  }
  return 0.0;
}

int elementAxePlan::projeter(const AcGePoint2d& P, double& d) const {
  switch (formeEffective()) {
    case forme::droite: {
      const double d1 = P.distanceTo(getPoint2dDebut());
      const double d2 = getPoint2dFin().distanceTo(P);
      if (!(std::fabs(longueur() - d1 - d2) <= tolAxePlan())) return 0;
      d = d1;
      return 1;
    }
    case forme::arc: {
      const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
      if (!(std::fabs(P.distanceTo(a.centre) - a.rayon) < kToleranceCercle)) return 0;
      double relatif = atan2Positive(P.y - a.centre.y, P.x - a.centre.x) - a.debutTrigo(bulge);
      relatif = std::fabs(relatif) < kToleranceAngle ? 0.0 : ecartAntihoraire(0.0, relatif);
      if (relatif - a.balayage > tolAxePlan()) return 0;
      d = bulge > 0.0 ? relatif * a.rayon : (a.balayage - relatif) * a.rayon;
      return 1;
    }
    case forme::clothoide: {
      AcGePoint2d pied;
      double s = 0.0;
      if (!clotho.projeter(P, pied, s)) return 0;
      const double bas = clotho.abscisseMin(), haut = clotho.abscisseMax();
      if (s < bas - tolAxePlan() || s > haut + tolAxePlan()) return 0;
      if (!(P.distanceTo(pied) <= kEcartClothoideMax)) return 0;
      // The nearest point of the piece is its end for every point past that end too: such a
      // point belongs to what follows, not at this end's distance.
      if (s <= bas || s >= haut) {
        AcGeVector2d T;
        clotho.getTangente(s, T);
        const double audela = (P - pied).dotProduct(s <= bas ? -T : T);
        if (audela > tolAxePlan()) return 0;
      }
      d = distanceDAbscisse(s);
      return 1;
    }
    case forme::aucune:
      break;
  }
  return 0;
}

int elementAxePlan::piedPerpendiculaire(const AcGePoint2d& P, AcGePoint2d& pied) const {
  if (!(longueur() >= tolAxePlan())) return 0;
  switch (formeEffective()) {
    case forme::droite: {
      const AcGePoint2d P1 = getPoint2dDebut(), P2 = getPoint2dFin();
      double t = 0.0;
      distance2PointLineParam(&P.x, &P1.x, &P2.x, &t);
      pied.set(P1.x + t * (P2.x - P1.x), P1.y + t * (P2.y - P1.y));
      return t >= 0.0 && t <= 1.0 ? 1 : 0;
    }
    case forme::arc: {
      const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
      const double theta = atan2Positive(P.y - a.centre.y, P.x - a.centre.x);
      const double relatif = ecartAntihoraire(a.debutTrigo(bulge), theta);
      if (relatif <= a.balayage + tolAxePlan()) {
        pied = pointPolaire(a.centre, a.rayon, theta);
      } else {
        const AcGePoint2d P1 = getPoint2dDebut(), P2 = getPoint2dFin();
        pied = P.distanceTo(P2) < P.distanceTo(P1) ? P2 : P1;
      }
      return 1;
    }
    case forme::clothoide: {
      double s = 0.0;
      if (!clotho.projeter(P, pied, s)) return 0;
      return s > clotho.abscisseMin() && s < clotho.abscisseMax() ? 1 : 0;
    }
    case forme::aucune:
      break;
  }
  return 0;
}

void elementAxePlan::echantillonnerPk(double pkDebut, double erreurCorde, AcArray<double>& pks) const {
  const double L = longueur();
  switch (formeEffective()) {
    case forme::droite:
      ajouterSansDoublon(pks, pkDebut);
      ajouterSansDoublon(pks, pkDebut + L);
      return;
    case forme::arc: {
      const arcElement a = arcDe(getPoint2dDebut(), getPoint2dFin(), bulge);
      // The angle whose chord leaves the circle by the chord error, or a fixed step for a
      // chord error that is nothing beside the radius, or a few steps for one beyond it.
      double pas = kPi / 200.0;
      if (erreurCorde > a.rayon) {
        pas = a.balayage / 6.0;
      } else if (erreurCorde / a.rayon >= tolAxePlan()) {
        pas = 2.0 * std::acos(1.0 - erreurCorde / a.rayon);
      }
      // The step is at least pi/200 or 2 acos(1 - 1e-6) (about 0.0028): a few thousand
      // stations at most.
      const double parts = std::ceil(a.balayage / pas);
      const int n = std::isfinite(parts) ? static_cast<int>(std::min(parts, 1e5)) + 1 : 1;
      const double angle = a.balayage / n;
      for (int i = 0; i < n; ++i) ajouterSansDoublon(pks, pkDebut + i * angle * a.rayon);
      ajouterSansDoublon(pks, pkDebut + L);
      return;
    }
    case forme::clothoide: {
      AcArray<double> abscisses;
      clotho.echantillonnerAbscisses(abscisses, erreurCorde, kRapportEchantillons);
      const int n = abscisses.length();
      // The abscissas run from the smaller abscissa of the piece; an element running the other
      // way takes them backwards, measured from its own start.
      for (int i = 0; i < n; ++i) {
        const double v = abscissesCroissantes() ? abscisses[i] : L - abscisses[n - 1 - i];
        ajouterSansDoublon(pks, pkDebut + v);
      }
      return;
    }
    case forme::aucune:
      break;
  }
}

void elementAxePlan::inverser() {
  std::swap(x1, x2);
  std::swap(y1, y2);
  bulge = -bulge;
  if (type == ELEM_CLOTHOIDE) sens = sens != 0 ? 0 : 1;
}

void elementAxePlan::getPointDebut(AcGePoint2d& P) const {
  if (type == ELEM_CLOTHOIDE) {
    clotho.getPointA(abscisseA(0.0), P);
    return;
  }
  P = getPoint2dDebut();
}

void elementAxePlan::getPointFin(AcGePoint2d& P) const {
  if (type == ELEM_CLOTHOIDE) {
    clotho.getPointA(sens != 0 ? clotho.getAbscisseFin() : clotho.getAbscisseDebut(), P);
    return;
  }
  P = getPoint2dFin();
}

int elementAxePlan::getPoint3dDebut(AcGePoint3d& P) const {
  P.set(x1, y1, 0.0);
  return 1;
}

int elementAxePlan::getPoint3dFin(AcGePoint3d& P) const {
  P.set(x2, y2, 0.0);
  return 1;
}
