// The clothoid connection engines: line to circle, circles through an arc, circles through an
// inflection point. The pieces are found here; raccordementsClothoideDessin.cpp draws them.
#include "raccordementsClothoide.h"

#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "ge/gearc2d.h"
#include "gisement.h"

namespace {

// Line to circle: the start is on the line when this close (stops the bisection), and must be
// this close once the bracket is exhausted. The start is then moved onto the line, which moves
// the end off the circle by as much: the bisection goes on well below what a drawing shows.
constexpr double kEcartArret = 1e-9;
constexpr double kEcartAccepte = 1e-6;
constexpr double kToleranceRelativeLongueur = 1e-15;
constexpr int kBissectionsMax = 200;

bool positif(double v) { return v > 0.0 && std::isfinite(v); }
double direction(const AcGeVector2d& v) { return atan2Positive(v.y, v.x); }

AcGePoint2d centreA(const clothoide& K, double s) {
  AcGePoint2d P;
  K.getCentreCourbure(s, P);
  return P;
}
AcGePoint2d pointA(const clothoide& K, double s) {
  AcGePoint2d P;
  K.getPointA(s, P);
  return P;
}
AcGeVector2d tangenteA(const clothoide& K, double s) {
  AcGeVector2d T;
  K.getTangente(s, T);
  return T;
}

// K of length L from the line (abscissa 0) to radius R, its end centre moved onto C; the
// distance of its start from the line P1P2 and, in S, the start.
double essayerLongueur(clothoide& K, double L, double R, const AcGePoint2d& C, const AcGePoint2d& P1,
                       const AcGePoint2d& P2, AcGePoint2d& S) {
  K.setAbscissesEtParametre(0.0, L, std::sqrt(R * L));
  K.deplacerOrigine(C - centreA(K, L));
  S = pointA(K, 0.0);
  return std::sqrt(distance2PointLine(&S.x, &P1.x, &P2.x));
}

}  // namespace

int calculerRaccordDroiteCercle(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& C, double R,
                                clothoide& K) {
  if (!positif(R) || !(P1.distanceTo(P2) > kToleranceClothoide)) return 0;
  const double d = std::sqrt(distance2PointLine(&C.x, &P1.x, &P2.x));
  if (!(d > R)) return 0;
  K = clothoide();
  K.setOrientation(direction(P2 - P1));
  const bool aDroite = orientationPoints(&P1.x, &C.x, &P2.x) < 0.0;
  K.setMiroir(aDroite ? 1 : 0);
  // Too short a clothoid leaves its start on the circle's side of the line.
  double bas = d - R, haut = 6.0 * std::numbers::pi * R;
  double L = 0.0, ecart = 0.0;
  AcGePoint2d S;
  bool trouve = false;
  for (int i = 0; i < kBissectionsMax; ++i) {
    L = (bas + haut) / 2.0;
    ecart = essayerLongueur(K, L, R, C, P1, P2, S);
    if (ecart < kEcartArret) {
      trouve = true;
      break;
    }
    // The side by the plain cross product: the dead band of orientationPoints (1e-8 of the
    // normalised vectors) would hide which side a start a micrometre off the line is on.
    const bool aGaucheDeLaDroite = (P2 - P1).crossProduct(S - P1) > 0.0;
    const bool coteCercle = aGaucheDeLaDroite != aDroite;
    if (coteCercle) bas = L; else haut = L;
    if (!(haut - bas > kToleranceRelativeLongueur * haut)) {
      trouve = ecart < kEcartAccepte;
      break;
    }
  }
  if (!trouve || !std::isfinite(ecart)) return 0;
  double t = 0.0;
  distance2PointLineParam(&S.x, &P1.x, &P2.x, &t);
  K.deplacerOrigine((P1 + (P2 - P1) * t) - S);
  return 1;
}

int calculerRaccordCerclesParArc(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                                 const AcGePoint2d& C2, double R2, double Rc, raccordCerclesParArc& r,
                                 messagesCalcul& messages) {
  r = raccordCerclesParArc();
  if (!positif(A1) || !positif(A2) || !positif(R1) || !positif(R2) || !positif(Rc)) return 0;
  clothoide &K1 = r.K1, &K2 = r.K2;
  K1.setParametre(A1);
  K1.setRayons(R1, Rc);
  K2.setParametre(A2);
  K2.setRayons(R2, Rc);
  const bool miroir = orientationPoints(&C1.x, &pick.x, &C2.x) < 0.0;
  K1.setMiroir(miroir ? 1 : 0);
  K2.setMiroir(miroir ? 0 : 1);
  // Each clothoid osculates its circle at its R end; turning it about the circle's centre moves
  // the centre of its Rc end on a circle, and the arc's centre lies where both such circles meet.
  K1.deplacerOrigine(C1 - centreA(K1, K1.abscisseDeRayon(R1)));
  K2.deplacerOrigine(C2 - centreA(K2, K2.abscisseDeRayon(R2)));
  const double sc1 = K1.abscisseDeRayon(Rc), sc2 = K2.abscisseDeRayon(Rc);
  const AcGePoint2d O1 = centreA(K1, sc1), O2 = centreA(K2, sc2);
  int n = 0;
  AcGePoint2d u1, u2;
  if (!AcGeCircArc2d(C1, O1.distanceTo(C1)).intersectWith(AcGeCircArc2d(C2, O2.distanceTo(C2)), n, u1, u2) ||
      n == 0) {
    return 0;
  }
  r.nombreCentres = n;
  if (n == 2 && u1.distanceTo(u2) < 1e-10) {
    r.centreArc = u1 + (u2 - u1) * 0.5;
    r.nombreCentres = 1;
  } else if (n == 2) {
    r.centreArc = u2.distanceTo(pick) > u1.distanceTo(pick) ? u2 : u1;
  } else {
    r.centreArc = u1;
  }
  const AcGePoint2d& U = r.centreArc;
  if (!K1.alignerSur(C1, C1, O1, U, messages) || !K2.alignerSur(C2, C2, O2, U, messages)) return 0;
  if (O1.distanceTo(O2) < 1e-8) return r.nombreCentres;
  r.pieces = true;
  const AcGePoint2d E1 = pointA(K1, sc1), E2 = pointA(K2, sc2);
  AcGePoint2d W;
  if (AcGeLine2d(E1, tangenteA(K1, sc1)).intersectWith(AcGeLine2d(E2, tangenteA(K2, sc2)), W)) {
    // The arc passes on the side of the tangents' crossing.
    const double a1 = direction(E1 - U), a2 = direction(E2 - U), a3 = direction(W - U);
    const double d2 = ecartAntihoraire(a1, a2), d3 = ecartAntihoraire(a1, a3);
    r.arc = true;
    r.debutArc = d3 > d2 ? a2 : a1;
    r.finArc = d3 > d2 ? a1 : a2;
  }
  return r.nombreCentres;
}

int calculerRaccordDeuxCercles(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                               const AcGePoint2d& C2, double R2, int mode, raccordDeuxCercles& r,
                               messagesCalcul& messages) {
  r = raccordDeuxCercles();
  if (!positif(A1) || !positif(A2) || !positif(R1) || !positif(R2)) return 0;
  clothoide &K1 = r.K1, &K2 = r.K2;
  K1.setParametre(A1);
  K1.setRayons(0.0, R1);
  K2.setParametre(A2);
  K2.setRayons(0.0, R2);
  const bool miroir = orientationPoints(&C1.x, &pick.x, &C2.x) < 0.0;
  K1.setMiroir(miroir ? 1 : 0);
  K2.setMiroir((mode == 1) == miroir ? 1 : 0);
  const double s1 = K1.abscisseDeRayon(R1), s2 = K2.abscisseDeRayon(R2);
  // K2 starts at K1's inflection point, tangent to it and running the other way.
  auto placerK2 = [&]() {
    return K2.placerEnAbscisse(0.0, pointA(K1, 0.0), direction(-tangenteA(K1, 0.0)), messages);
  };
  K1.deplacerOrigine(C1 - centreA(K1, s1));
  if (!placerK2()) return 0;
  // Sliding K2 along its tangent at the inflection point moves its R2 centre along a ray; where
  // the ray meets the circle about C1 through C2, turning the pair about C1 brings it onto C2.
  const AcGePoint2d Q = centreA(K2, s2);
  int n = 0;
  AcGePoint2d P, autre;
  const AcGeCircArc2d gamma(C1, C2.distanceTo(C1));
  if (!gamma.intersectWith(AcGeRay2d(Q, tangenteA(K2, 0.0)), n, P, autre) || n != 1) return 0;
  if (!K1.alignerSur(C1, C1, P, C2, messages) || !placerK2()) return 0;
  K2.deplacerOrigine(C2 - centreA(K2, K2.abscisseDeRayon(R2)));
  r.debutDroite = pointA(K1, 0.0);
  r.finDroite = pointA(K2, 0.0);
  r.droite = r.debutDroite.distanceTo(r.finDroite) > 1e-6;
  return 1;
}

