// The nearest point of a clothoid piece to a point of the plane.
//
// The squared distance f(s) = |Q(s) - P|^2 / 2 is sampled finely enough that the curve turns by
// at most 10 degrees between two samples (so that an interval holds at most one of its minima
// but where they are all but equal). In every interval where f'(s) = T(s).(Q(s) - P) turns
// from negative to positive the minimum is found by Newton's method on f', each step kept
// inside the bracket (a bisection when Newton would leave it), so the search always converges.
// The nearest of these minima and of the samples (the ends among them) is the answer.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "clothoide.h"

namespace {

// Most samples of one search: a piece turning by more than this many times 10 degrees (a
// spiral of thousands of turns) is searched more coarsely rather than slowly.
constexpr int kEchantillonsMax = 100000;
constexpr int kEchantillonsMin = 16;
constexpr double kVirageParEchantillon = std::numbers::pi / 18.0;
constexpr int kIterationsMax = 100;

struct echantillon {
  double s = 0.0;
  double x = 0.0, y = 0.0;   // Q(s)
  double distance2 = 0.0;    // |Q(s) - P|^2
  double pente = 0.0;        // f'(s) = T(s).(Q(s) - P)
  double courbure = 0.0;     // f''(s) = 1 + kappa(s) N(s).(Q(s) - P)
};

class chercheurPied {
 public:
  chercheurPied(double A, double px, double py) : A_(A), px_(px), py_(py) {}

  echantillon evaluer(double s) const {
    echantillon e;
    e.s = s;
    pointClothoideLocal(s, A_, e.x, e.y);
    const double dx = e.x - px_, dy = e.y - py_;
    const double theta = angleTangenteClothoide(s, A_);
    const double c = std::cos(theta), sn = std::sin(theta);
    e.distance2 = dx * dx + dy * dy;
    e.pente = c * dx + sn * dy;
    e.courbure = 1.0 + s / (A_ * A_) * (-sn * dx + c * dy);
    return e;
  }

  // The minimum of f in [a, b], where f' < 0 at a and > 0 at b.
  echantillon affiner(echantillon a, echantillon b) const {
    echantillon courant = a.distance2 <= b.distance2 ? a : b;
    double s = (a.s + b.s) / 2.0;
    for (int i = 0; i < kIterationsMax; ++i) {
      const echantillon e = evaluer(s);
      if (e.distance2 < courant.distance2) courant = e;
      if (e.pente == 0.0) break;
      if (e.pente < 0.0) a = e; else b = e;
      double suivant = e.s - e.pente / e.courbure;
      if (!(e.courbure > 0.0) || !(suivant > a.s && suivant < b.s)) suivant = (a.s + b.s) / 2.0;
      if (std::fabs(suivant - s) <= 1e-15 * std::max(1.0, std::fabs(s))) break;
      s = suivant;
    }
    return courant;
  }

 private:
  double A_, px_, py_;
};

}  // namespace

double clothoide::projeterLocal(double px, double py) const {
  const double bas = abscisseMin(), haut = abscisseMax();
  if (!(haut > bas) || A == 0.0) return bas;
  const chercheurPied chercheur(A, px, py);
  // The turn of the tangent over the piece, the integral of |s| / A^2 ds.
  const double virage = virageClothoide(bas, haut, A);
  const double parts = std::ceil(virage / kVirageParEchantillon);
  const int n = std::isfinite(parts) ? std::clamp(static_cast<int>(std::min(parts, 1e9)), kEchantillonsMin,
                                                  kEchantillonsMax)
                                     : kEchantillonsMax;
  const double pas = (haut - bas) / n;
  // Every sample is a candidate (the ends among them), and so is the minimum inside every
  // interval where the distance stops falling and starts rising.
  echantillon precedent = chercheur.evaluer(bas);
  echantillon meilleur = precedent;
  for (int j = 1; j <= n; ++j) {
    const echantillon e = chercheur.evaluer(j == n ? haut : bas + j * pas);
    if (e.distance2 < meilleur.distance2) meilleur = e;
    if (precedent.pente < 0.0 && e.pente > 0.0) {
      const echantillon creux = chercheur.affiner(precedent, e);
      if (creux.distance2 < meilleur.distance2) meilleur = creux;
    }
    precedent = e;
  }
  return std::clamp(meilleur.s, bas, haut);
}

int clothoide::projeter(const AcGePoint2d& P, AcGePoint2d& pied, double& s) const {
  if (A == 0.0) return 0;
  actualiserMatrices();
  const AcGePoint2d local = mondeVersLocal * P;
  s = projeterLocal(local.x, local.y);
  return getPointA(s, pied);
}
