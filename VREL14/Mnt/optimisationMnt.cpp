// Edge legalisation of the terrain TIN: the local flip rules and the optimisation passes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "Geometrie.h"
#include "mntRapport.h"
#include "triangulateurMnt.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Relative margin under which two angles or two distances count as equal: four points on
// one circle then keep their diagonal instead of flipping on rounding noise.
constexpr double kEgalite = 1e-12;

// Centre and radius of the circle through a, b, c (not collinear), computed on coordinates
// shifted to a so that large survey coordinates keep their precision.
void cercleParTroisPoints(const double* a, const double* b, const double* c, double* cx, double* cy,
                          double* rayon) {
  double bx = b[0] - a[0], by = b[1] - a[1], qx = c[0] - a[0], qy = c[1] - a[1];
  double d = 2.0 * (bx * qy - by * qx);
  double b2 = bx * bx + by * by, c2 = qx * qx + qy * qy;
  double ux = (qy * b2 - by * c2) / d, uy = (bx * c2 - qx * b2) / d;
  *cx = a[0] + ux;
  *cy = a[1] + uy;
  *rayon = std::hypot(ux, uy);
}

// 1 when d lies clearly inside the circle through a, b, c; -1 clearly outside; 0 too close
// to call. The determinant is taken on coordinates relative to d.
int positionCercle(const double* a, const double* b, const double* c, const double* d) {
  const double* p[3] = {a, b, c};
  double m[3][3], echelle = 0.0;
  for (int i = 0; i < 3; ++i) {
    double dx = p[i][0] - d[0], dy = p[i][1] - d[1];
    m[i][0] = dx;
    m[i][1] = dy;
    m[i][2] = dx * dx + dy * dy;
    echelle = std::max(echelle, m[i][2]);
  }
  double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  double orientation = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
  if (orientation < 0.0) det = -det;
  double marge = 1e-9 * echelle * echelle;
  if (det > marge) return 1;
  if (det < -marge) return -1;
  return 0;
}

}  // namespace

double doubleAireTriangle(const double* a, const double* b, const double* c) {
  double v = std::fabs((c[1] - b[1]) * a[0] + (a[1] - c[1]) * b[0] + (b[1] - a[1]) * c[0]);
  return v < 1e-8 ? 0.0 : v;
}

double angleInterieur(const double* p, const double* q, const double* r) {
  double d = atan2Positive(p[1] - q[1], p[0] - q[0]) - atan2Positive(r[1] - q[1], r[0] - q[0]);
  if (d < 0.0) d += 2.0 * kPi;
  if (d > kPi) d = 2.0 * kPi - d;
  return d;
}

int triangulateurMnt::basculerSiNonDelaunay(int e, int superSommets) {
  const segmentMnt& s = segments[e];
  if (s.tri2 < 0) return 0;
  const int ia = s.p1, ib = s.p2;
  const int ic1 = sommetExclu(e, 1), ic2 = sommetExclu(e, 2);
  if (ic1 < 0 || ic2 < 0) return 0;
  if (!segmentsSeCroisent(ia, ib, ic1, ic2)) return 0;
  double a[3], b[3], c1[3], c2[3];
  coord(ia, a);
  coord(ib, b);
  coord(ic1, c1);
  coord(ic2, c2);
  if (doubleAireTriangle(c1, c2, a) < 1e-8 || doubleAireTriangle(c1, c2, b) < 1e-8) return 0;

  if (superSommets) {
    bool sa = estSuperSommet(ia), sb = estSuperSommet(ib);
    bool sc1 = estSuperSommet(ic1), sc2 = estSuperSommet(ic2);
    if (sa != sb && !sc1 && !sc2) {
      permuterSegment(e);
      return 1;
    }
    if (sa || sb || sc1 || sc2) return 0;
  }

  for (const double* c : {c1, c2}) {
    double t = 0.0;
    double d2 = distance2PointLineParam(c, a, b, &t);
    if (std::sqrt(d2) < 1e-8) return 0;
    if (t > 0.0 && t < 1.0 && (t < 1e-8 || t > 1.0 - 1e-8)) return 0;
  }

  // For a convex quadrilateral the two rules below agree with the in-circle test: the flip
  // raises the smallest angle exactly when C2 lies inside the circle through A, B and C1.
  // A clear verdict of that test is taken at once; near-ties go through the rules themselves.
  switch (positionCercle(a, b, c1, c2)) {
    case 1:
      permuterSegment(e);
      return 1;
    case -1:
      return 0;
    default:
      break;
  }

  double beta1 = angleInterieur(a, b, c1), beta2 = angleInterieur(a, b, c2);
  double alpha1 = angleInterieur(b, a, c1), alpha2 = angleInterieur(b, a, c2);
  double gamma1 = std::fabs(kPi - beta1 - alpha1), gamma2 = std::fabs(kPi - beta2 - alpha2);
  double minActuel = std::min({beta1, beta2, alpha1, alpha2, gamma1, gamma2});
  double minApres = std::min({alpha1 + alpha2, beta1 + beta2, angleInterieur(a, c1, c2),
                              angleInterieur(b, c1, c2), angleInterieur(a, c2, c1),
                              angleInterieur(b, c2, c1)});
  if (minActuel < minApres - kEgalite) {
    permuterSegment(e);
    return 1;
  }
  double cx, cy, rayon;
  cercleParTroisPoints(a, b, c1, &cx, &cy, &rayon);
  if (rayon > std::hypot(c2[0] - cx, c2[1] - cy) * (1.0 + kEgalite)) {
    permuterSegment(e);
    return 1;
  }
  return 0;
}

void triangulateurMnt::optimiser(int superSommets) {
  const int nbAretes = nbSegments;
  mntProgressionDebut("Optimisation", 0, nbAretes > 0 ? nbAretes - 1 : 0);
  mntProgressionPosition(0);
  pileEntiers courante, suivante;
  courante.allouer(nbAretes + 1);
  suivante.allouer(nbAretes + 1);
  std::vector<uint8_t> marques(static_cast<size_t>(nbAretes), 0);
  for (int e = 0; e < nbAretes; ++e) courante.empiler(e, 1);

  pileEntiers* cur = &courante;
  pileEntiers* next = &suivante;
  int passe = 0, bascules = 0;
  do {
    bascules = 0;
    std::fill(marques.begin(), marques.end(), 0);
    next->vider();
    char libelle[64];
    std::snprintf(libelle, sizeof libelle, "Affiner: ( %d )", passe);
    int pas = cur->getNombre() / 20;
    if (pas == 0) pas = 1;
    mntProgressionDebut(libelle, 0, 20);
    mntProgressionPosition(0);
    int k = 0;
    while (!cur->estVide()) {
      int c = cur->getNombre();
      int e = cur->depiler();
      if (c % pas == 0) mntProgressionPosition(++k);
      if (!basculerSiNonDelaunay(e, superSommets)) continue;
      ++bascules;
      for (int tri : {segments[e].tri1, segments[e].tri2}) {
        if (tri < 0) continue;
        for (int j = 0; j < 3; ++j) {
          int cote3 = cote(tri, j);
          if (!marques[static_cast<size_t>(cote3)]) next->empiler(cote3, 1);
        }
        for (int j = 0; j < 3; ++j) marques[static_cast<size_t>(cote(tri, j))] = 1;
      }
    }
    mntProgressionFin();
    std::swap(cur, next);
    ++passe;
  } while (passe < 1000 && bascules > 1);
  dernierNombrePasses = passe;
}
