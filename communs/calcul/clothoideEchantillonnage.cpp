// The abscissas at which a clothoid is drawn as a polyline of straight segments within a chord
// error.
//
// From the current abscissa a, the segment [a, b] is tried with b the end of the piece (or the
// inflection point when the piece crosses it). It is accepted when the tangent turns by at most
// 90 degrees over it and the curve lies within the tolerance of its chord everywhere: with the
// tangent turning one way only, the curve is farthest from the chord at the one point where
// the tangent is parallel to it, found in closed form from the tangent angle s^2 / (2 A^2).
// Otherwise b moves towards a, by the factor that the deviation (which grows as the square of
// the length) calls for, within [0.05, split ratio]. A pass that needs more than 10000
// abscissas starts again with twice the tolerance.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "clothoide.h"

namespace {

// Split ratio of the trial point in drawn polylines.
constexpr double kRapportPolyligne = 0.9;

constexpr int kAbscissesMax = 10000;
// Smallest chord error sampled with: anything smaller only multiplies failing passes.
constexpr double kErreurCordeMin = 1e-8;
// Passes before the tolerance is given up (it has grown by 2^60 by then): a piece that still
// needs more than 10000 segments, a spiral of thousands of turns, is cut evenly.
constexpr int kPassesMax = 60;
// Trials of one segment: each shortens it by 5 % at least.
constexpr int kEssaisMax = 2000;
constexpr double kReductionMin = 0.05;
// Aim a little inside the tolerance so that the next trial is accepted.
constexpr double kMarge = 0.9;
constexpr double kToleranceFin = 1e-8;
constexpr double kQuartDeTour = std::numbers::pi / 2.0;

struct pointLocal {
  double x = 0.0, y = 0.0, z = 0.0;  // z unused: the plane geometry reads x and y
};

void ajouterSansDoublon(AcArray<double>& liste, double v) {
  if (liste.length() == 0 || liste[liste.length() - 1] != v) liste.append(v);
}

class echantillonneur {
 public:
  explicit echantillonneur(double A) : A_(A) {}

  pointLocal point(double s) const {
    pointLocal p;
    pointClothoideLocal(s, A_, p.x, p.y);
    return p;
  }
  double angle(double s) const { return angleTangenteClothoide(s, A_); }

  // The greatest distance of the curve between a and b (on one side of the inflection point,
  // the tangent turning by at most 90 degrees) from the chord P0P1.
  double ecartMax(double a, double b, const pointLocal& P0, const pointLocal& P1) const {
    const double dx = P1.x - P0.x, dy = P1.y - P0.y;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    const double corde = std::atan2(dy, dx);
    // Tangent angles grow with |s|: on the negative side the smaller angle is at b.
    const bool negatif = b <= 0.0;
    const double thetaMin = angle(negatif ? b : a), thetaMax = angle(negatif ? a : b);
    const double delta = std::clamp(std::remainder(corde - thetaMin, 2.0 * std::numbers::pi), 0.0,
                                    thetaMax - thetaMin);
    const double sParallele = std::sqrt(2.0 * A_ * A_ * (thetaMin + delta));
    const pointLocal Q = point(negatif ? -sParallele : sParallele);
    return std::sqrt(distance2PointLine(&Q.x, &P0.x, &P1.x));
  }

 private:
  double A_;
};

}  // namespace

void clothoide::echantillonnerAbscisses(AcArray<double>& liste, double erreurCorde, double rapport) const {
  if (!(rapport > 0.0 && rapport < 1.0)) rapport = 0.5;
  if (!(erreurCorde >= kErreurCordeMin)) erreurCorde = kErreurCordeMin;
  const double bas = abscisseMin(), haut = abscisseMax();
  liste.removeAll();
  if (!(A * A > 0.0) || !std::isfinite(A * A)) {
    ajouterSansDoublon(liste, 0.0);
    ajouterSansDoublon(liste, haut - bas);
    return;
  }
  const echantillonneur e(A);
  // A piece turning through more than 10000 right angles never fits, whatever the tolerance.
  const double virageTotal = virageClothoide(bas, haut, A);
  const int passes = virageTotal <= kAbscissesMax * kQuartDeTour ? kPassesMax : 0;
  double tolerance = erreurCorde;
  for (int passe = 0; passe < passes; ++passe, tolerance *= 2.0) {
    liste.removeAll();
    double a = bas;
    pointLocal P0 = e.point(a);
    bool fini = false;
    while (!fini && liste.length() <= kAbscissesMax) {
      ajouterSansDoublon(liste, a - bas);
      // A segment never crosses the inflection point, where the turn changes side.
      double b = a < 0.0 && haut > 0.0 ? 0.0 : haut;
      pointLocal P1 = e.point(b);
      for (int essai = 0; essai < kEssaisMax; ++essai) {
        const double virage = std::fabs(e.angle(b) - e.angle(a));
        double reduction = rapport;
        if (virage <= kQuartDeTour) {
          const double ecart = e.ecartMax(a, b, P0, P1);
          if (!(ecart > tolerance)) break;
          reduction = std::clamp(kMarge * std::sqrt(tolerance / ecart), kReductionMin, rapport);
        }
        const double m = a + (b - a) * reduction;
        if (!(m > a && m < b)) break;  // the segment cannot be shortened any more
        b = m;
        P1 = e.point(b);
      }
      if (std::fabs(b - haut) <= kToleranceFin || !(b > a)) {
        ajouterSansDoublon(liste, haut - bas);
        fini = true;
      } else {
        a = b;
        P0 = P1;
      }
    }
    if (fini) return;
  }
  liste.removeAll();
  for (int i = 0; i < kAbscissesMax; ++i) ajouterSansDoublon(liste, (haut - bas) * i / kAbscissesMax);
  ajouterSansDoublon(liste, haut - bas);
}

void clothoide::sommetsPolyligne(double erreurCorde, AcArray<AcGePoint2d>& sommets) const {
  AcArray<double> abscisses;
  echantillonnerAbscisses(abscisses, erreurCorde, kRapportPolyligne);
  const double bas = abscisseMin();
  sommets.setLogicalLength(0);
  for (int i = 0; i < abscisses.length(); ++i) {
    AcGePoint2d P;
    getPointA(bas + abscisses[i], P);
    sommets.append(P);
  }
}
