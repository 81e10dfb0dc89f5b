// Point location on the terrain TIN: the walk towards a point, the location with its
// fallbacks, the outer-boundary test and the altitude of a point.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Geometrie.h"
#include "mntRapport.h"
#include "mntTriangles.h"
#include "plan3d.h"

namespace {

// Distance from a point to an edge's line under which the point lies on that edge.
constexpr double kDistanceSurCote = 1000.0 * toleranceMnt;

}  // namespace

bool mntTriangles::dansTriangle(int t, const double* p) const {
  double a[3], b[3], c[3];
  coordonneesTriangle(t, a, b, c);
  return pointDansTriangleTol(p, a, b, c) != 0;
}

int mntTriangles::marcherVersPoint(int tDepart, const double* p, int* outSegment,
                                   int* outSommet) const {
  if (nbTriangles <= 0) return -1;
  if (tDepart < 0 || tDepart >= nbTriangles) tDepart = 0;
  int precedent = -1, avantPrecedent = -2, courant = tDepart;
  // A walk visits each triangle at most once on a sound network; the cap keeps a damaged or
  // degenerate one from looping.
  long long pas = 0, pasMax = 2LL * nbTriangles + 16;
  while (courant != -1 && courant != precedent && pas++ < pasMax) {
    if (dansTriangle(courant, p)) {
      if (outSegment) {
        *outSegment = -1;
        for (int k = 0; k < 3; ++k) {
          const segmentMnt& s = segments[cote(courant, k)];
          double a[3], b[3], u = 0.0;
          coord(s.p1, a);
          coord(s.p2, b);
          double d = std::sqrt(distance2PointLineParam(p, a, b, &u));
          if (d < kDistanceSurCote && u >= -toleranceMnt && u <= 1.0 + toleranceMnt) {
            *outSegment = cote(courant, k);
            if (outSommet) {
              if (u < toleranceMnt)
                *outSommet = s.p1;
              else if (u > 1.0 - toleranceMnt)
                *outSommet = s.p2;
            }
            break;
          }
        }
      }
      return courant;
    }
    double centre[3];
    centreTriangle(courant, centre);
    avantPrecedent = precedent;
    precedent = courant;
    int suivant = -1;
    bool traverse = false;
    for (int k = 0; k < 3 && !traverse; ++k) {
      const segmentMnt& s = segments[cote(courant, k)];
      double a[3], b[3], pt[3];
      coord(s.p1, a);
      coord(s.p2, b);
      if (intersectionSegments(centre, p, a, b, pt, 0, nullptr, nullptr)) {
        traverse = true;
        suivant = s.tri1 == courant ? s.tri2 : s.tri1;
      }
    }
    if (!traverse) return -1;
    courant = suivant;
    if (courant == avantPrecedent) return -1;
  }
  return -1;
}

int mntTriangles::triangleOuVoisin(int* out, int t, const double* p) const {
  if (t < 0 || t >= nbTriangles) return 0;
  if (dansTriangle(t, p)) {
    *out = t;
    return 1;
  }
  int voisins[3];
  voisinsTriangle(t, voisins);
  for (int v : voisins) {
    if (v >= 0 && dansTriangle(v, p)) {
      *out = v;
      return 1;
    }
  }
  return 0;
}

int mntTriangles::marcherDepuisSegments(const double* p) const {
  int meilleur = -1, premier = -1;
  double dmin = 0.0;
  for (int e = 0; e < nbSegments; ++e) {
    const segmentMnt& s = segments[e];
    if (s.tri1 < 0 || s.tri2 >= 0) continue;
    if (premier < 0) premier = e;
    double a[3], b[3], c[3], u = 0.0;
    coord(s.p1, a);
    coord(s.p2, b);
    double d = distance2PointLineParam(p, a, b, &u);
    if (u < 0.0 || u > 1.0) continue;
    int apex = sommetOppose(s.tri1, e);
    coord(apex, c);
    if (orientationPoints(p, a, b) * orientationPoints(c, a, b) < 0.0) continue;
    if (meilleur < 0 || d < dmin) {
      meilleur = e;
      dmin = d;
    }
  }
  if (meilleur < 0) meilleur = premier;
  if (meilleur < 0) return -1;
  return marcherVersPoint(segments[meilleur].tri1, p, nullptr, nullptr);
}

int mntTriangles::localiserTriangle(const double* p) {
  if (nbTriangles <= 0) return -1;
  if (triangleCourant >= nbTriangles) triangleCourant = -1;
  int trouve = -1;
  if (triangleCourant >= 0) {
    if (!triangleOuVoisin(&trouve, triangleCourant, p))
      trouve = marcherVersPoint(triangleCourant, p, nullptr, nullptr);
  }
  if (trouve < 0) trouve = marcherDepuisSegments(p);
  if (trouve < 0) {
    int surBord = 0;
    if (!pointDansContour(p, &surBord) && !surBord) return -1;
    triangleCourant = -1;
    // Sixteen random starts, nearest centroid first.
    std::pair<double, int> departs[16];
    for (auto& d : departs) {
      int t = static_cast<int>(aleatoire() % static_cast<unsigned>(nbTriangles));
      double c[3];
      centreTriangle(t, c);
      d = {std::hypot(c[0] - p[0], c[1] - p[1]), t};
    }
    std::sort(std::begin(departs), std::end(departs));
    for (const auto& d : departs) {
      trouve = marcherVersPoint(d.second, p, nullptr, nullptr);
      if (trouve >= 0) break;
    }
  }
  if (trouve < 0) {
    for (int t = 0; t < nbTriangles && trouve < 0; ++t) {
      double a[3], b[3], c[3];
      coordonneesTriangle(t, a, b, c);
      if (orientationPoints(p, a, b) * orientationPoints(c, a, b) >= 0.0 &&
          orientationPoints(p, b, c) * orientationPoints(a, b, c) >= 0.0 &&
          orientationPoints(p, c, a) * orientationPoints(b, c, a) >= 0.0)
        trouve = t;
    }
  }
  if (trouve >= 0) triangleCourant = trouve;
  return trouve;
}

int mntTriangles::localiserTrianglePoint(double x, double y, double z) {
  double p[3] = {x, y, z};
  return localiserTriangle(p);
}

int mntTriangles::pointDansContour(const double* p, int* surBord) const {
  *surBord = 0;
  auto surSegmentHorizontal = [&](const double* a, const double* b) {
    if (p[0] >= std::min(a[0], b[0]) && p[0] <= std::max(a[0], b[0])) return true;
    double ab = std::hypot(b[0] - a[0], b[1] - a[1]);
    double pa = std::hypot(p[0] - a[0], p[1] - a[1]), pb = std::hypot(p[0] - b[0], p[1] - b[1]);
    return std::fabs(ab - pa - pb) < toleranceMnt;
  };
  double ybas = 1e300, yhaut = -1e300;
  for (int e = 0; e < nbSegments; ++e) {
    const segmentMnt& s = segments[e];
    if (s.tri1 < 0 || s.tri2 >= 0) continue;
    double a[3], b[3];
    coord(s.p1, a);
    coord(s.p2, b);
    ybas = std::min({ybas, a[1], b[1]});
    yhaut = std::max({yhaut, a[1], b[1]});
    if (std::hypot(p[0] - a[0], p[1] - a[1]) < toleranceMnt ||
        std::hypot(p[0] - b[0], p[1] - b[1]) < toleranceMnt ||
        (std::fabs(b[1] - a[1]) < toleranceMnt && std::fabs(p[1] - a[1]) < toleranceMnt &&
         surSegmentHorizontal(a, b))) {
      *surBord = 1;
      return 1;
    }
  }
  if (std::fabs(p[1] - ybas) < toleranceMnt || std::fabs(p[1] - yhaut) < toleranceMnt) return 0;
  int gauche = 0, droite = 0, extremites1 = 0, extremites2 = 0;
  for (int e = 0; e < nbSegments; ++e) {
    const segmentMnt& s = segments[e];
    if (s.tri1 < 0 || s.tri2 >= 0) continue;
    double a[3], b[3];
    coord(s.p1, a);
    coord(s.p2, b);
    if (p[1] < std::min(a[1], b[1]) || p[1] > std::max(a[1], b[1])) continue;
    if (std::fabs(b[1] - a[1]) < toleranceMnt) {
      if (p[0] >= std::min(a[0], b[0]) && p[0] <= std::max(a[0], b[0])) {
        *surBord = 1;
        return 1;
      }
      if (p[0] < std::min(a[0], b[0]))
        extremites1 += 2;
      else
        extremites2 += 2;
      continue;
    }
    double x = a[0] + (p[1] - a[1]) / (b[1] - a[1]) * (b[0] - a[0]);
    if (std::fabs(p[0] - x) < toleranceMnt) {
      *surBord = 1;
      return 1;
    }
    bool extremite = false;
    for (const double* q : {a, b}) {
      if (std::fabs(q[1] - p[1]) < toleranceMnt) {
        extremite = true;
        if (q[0] < p[0])
          ++extremites1;
        else
          ++extremites2;
      }
    }
    if (extremite) continue;
    if (x < p[0]) ++gauche;
    if (x > p[0]) ++droite;
  }
  gauche += extremites1 / 2;
  droite += extremites2 / 2;
  return (gauche > 0 && droite > 0 && gauche % 2 == 1 && droite % 2 == 1) ? 1 : 0;
}

int mntTriangles::calculerAltitude(double* p) {
  triangleCourant = localiserTriangle(p);
  if (triangleCourant < 0) return 0;
  double a[3], b[3], c[3];
  coordonneesTriangle(triangleCourant, a, b, c);
  interpolerZSurPlan(a, b, c, p);
  return 1;
}

int mntTriangles::sommetSurMnt(const double* p) {
  int v = chercherSommet(p);
  if (v >= 0) return v;
  double q[3] = {p[0], p[1], p[2]};
  if (calculerAltitude(q)) return ajouterSommet(q[0], q[1], q[2], 0);
  mntAfficher("\nLa polyline doit couvrir la zone triangulee!");
  return -1;
}
