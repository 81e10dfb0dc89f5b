// Point location on the terrain TIN: the walk towards a point, the location with its
// fallbacks, the outer-boundary test and the altitude of a point.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Geometrie.h"
#include "mntRapport.h"
#include "mntTriangles.h"
#include "plan3d.h"
#include "pointDansPolygone.h"
#include "predicatsExacts.h"

namespace {

// Distance from a point to an edge's line under which the point lies on that edge.
constexpr double kDistanceSurCote = 1000.0 * toleranceMnt;

}  // namespace

bool mntTriangles::dansTriangle(int t, const double* p) const {
  double a[3], b[3], c[3];
  coordonneesTriangle(t, a, b, c);
  const int o = orientationExacte(a, b, c);
  if (o == 0) {
    // A flat triangle holds only the points of its segments.
    if (orientationExacte(a, b, p) != 0 || orientationExacte(a, c, p) != 0) return false;
    return p[0] >= std::min({a[0], b[0], c[0]}) && p[0] <= std::max({a[0], b[0], c[0]}) &&
           p[1] >= std::min({a[1], b[1], c[1]}) && p[1] <= std::max({a[1], b[1], c[1]});
  }
  return o * orientationExacte(a, b, p) >= 0 && o * orientationExacte(b, c, p) >= 0 &&
         o * orientationExacte(c, a, p) >= 0;
}

int mntTriangles::triangleParBalayage(const double* p) const {
  for (int t = 0; t < nbTriangles_; ++t)
    if (dansTriangle(t, p)) return t;
  return -1;
}

// Visibility walk: from the current triangle, cross a side that has p strictly on its far
// side (exact tests); a triangle with none holds p. The first side tried turns at random so
// that a network that is not Delaunay (after edits) cannot trap the walk in a cycle for good;
// the step count is bounded all the same.
int mntTriangles::marcherVersPoint(int tDepart, const double* p, int* outSegment,
                                   int* outSommet) const {
  if (nbTriangles_ <= 0) return -1;
  if (tDepart < 0 || tDepart >= nbTriangles_) tDepart = 0;
  int precedent = -1, courant = tDepart;
  uint32_t hasard = 0x9e3779b9u;
  for (long long pas = 0, pasMax = 2LL * nbTriangles_ + 16; pas < pasMax; ++pas) {
    hasard ^= hasard << 13;
    hasard ^= hasard >> 17;
    hasard ^= hasard << 5;
    const int premier = static_cast<int>(hasard % 3);
    int suivant = -2;  // -2: p lies in `courant`
    for (int i = 0; i < 3 && suivant == -2; ++i) {
      const int e = cote(courant, (premier + i) % 3);
      const segmentMnt& s = segment(e);
      const int autre = s.tri1 == courant ? s.tri2 : s.tri1;
      if (precedent >= 0 && autre == precedent) continue;
      double a[3], b[3], z[3];
      coord(s.p1, a);
      coord(s.p2, b);
      coord(sommetOppose(courant, e), z);
      const int coteP = orientationExacte(a, b, p), coteZ = orientationExacte(a, b, z);
      if (coteZ == 0 ? (coteP != 0 && !dansTriangle(courant, p)) : coteP * coteZ < 0)
        suivant = autre;
    }
    if (suivant == -1) return -1;  // p lies beyond a border side
    if (suivant >= 0) {
      precedent = courant;
      courant = suivant;
      continue;
    }
    if (!dansTriangle(courant, p)) return -1;
    if (outSegment) {
      *outSegment = -1;
      for (int k = 0; k < 3; ++k) {
        const segmentMnt& s = segment(cote(courant, k));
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
  return -1;
}

int mntTriangles::triangleOuVoisin(int* out, int t, const double* p) const {
  if (t < 0 || t >= nbTriangles_) return 0;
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
  for (int e = 0; e < nbSegments(); ++e) {
    const segmentMnt& s = segment(e);
    if (!estBord(e)) continue;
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
  return marcherVersPoint(segment(meilleur).tri1, p, nullptr, nullptr);
}

int mntTriangles::localiserTriangle(const double* p) {
  repereLocalisation r = repereCourant();
  const int t = localiserTriangle(p, r);
  triangleCourant_ = r.triangle;
  aleatoire_ = r.aleatoire;
  return t;
}

int mntTriangles::localiserTriangle(const double* p, repereLocalisation& repere) const {
  // The hint: the triangle found last, which the triangle found becomes.
  int& indice = repere.triangle;
  if (nbTriangles_ <= 0) return -1;
  if (indice >= nbTriangles_) indice = -1;
  int trouve = -1;
  if (indice >= 0) {
    if (!triangleOuVoisin(&trouve, indice, p))
      trouve = marcherVersPoint(indice, p, nullptr, nullptr);
  }
  if (trouve < 0) trouve = marcherDepuisSegments(p);
  if (trouve < 0) {
    // A point within toleranceMnt of the border belongs to the triangle of that border edge.
    const int bord = bordProche(p);
    if (bord >= 0) {
      indice = segment(bord).tri1;
      return indice;
    }
    int surBord = 0;
    if (!pointDansContour(p, &surBord)) return -1;
    indice = -1;
    // Sixteen random starts, nearest centroid first.
    std::pair<double, int> departs[16];
    for (auto& d : departs) {
      int t = static_cast<int>(repere.aleatoire() % static_cast<unsigned>(nbTriangles_));
      double c[3];
      centreTriangle(t, c);
      d = {distanceXY(c, p), t};
    }
    std::sort(std::begin(departs), std::end(departs));
    for (const auto& d : departs) {
      trouve = marcherVersPoint(d.second, p, nullptr, nullptr);
      if (trouve >= 0) break;
    }
  }
  if (trouve < 0) trouve = triangleParBalayage(p);
  if (trouve >= 0) indice = trouve;
  return trouve;
}

int mntTriangles::localiserTrianglePoint(double x, double y, double z) {
  double p[3] = {x, y, z};
  return localiserTriangle(p);
}

namespace {

// p within toleranceMnt of the segment ab or of one of its ends.
bool procheArete(const double* p, const double* a, const double* b) {
  double u = 0.0;
  const double d2 = distance2PointLineParam(p, a, b, &u);
  const double d2Bout = std::min((p[0] - a[0]) * (p[0] - a[0]) + (p[1] - a[1]) * (p[1] - a[1]),
                                 (p[0] - b[0]) * (p[0] - b[0]) + (p[1] - b[1]) * (p[1] - b[1]));
  return d2Bout < toleranceMnt * toleranceMnt || (u >= 0.0 && u <= 1.0 && d2 < toleranceMnt * toleranceMnt);
}

struct xy {
  double x, y;
};

}  // namespace

const bordMnt& mntTriangles::bord() const {
  if (!bord_ || !bord_->aJour(*this)) bord_ = std::make_unique<bordMnt>(*this);
  return *bord_;
}

// The edges of p's band, in edge order, are the only ones that can lie within toleranceMnt of p.
int mntTriangles::bordProche(const double* p) const {
  const bordMnt& b = bord();
  const double m = b.marge();
  for (const int32_t k : b.bande(p[1])) {
    const bordMnt::arete& r = b.aretes()[static_cast<size_t>(k)];
    if (p[0] < r.xmin - m || p[0] > r.xmax + m) continue;
    const double a[3] = {r.x1, r.y1, sommet(r.p1).z}, c[3] = {r.x2, r.y2, sommet(r.p2).z};
    if (procheArete(p, a, c)) return r.e;
  }
  return -1;
}

int mntTriangles::bordProcheParBalayage(const double* p) const {
  for (int e = 0; e < nbSegments(); ++e) {
    if (!estBord(e)) continue;
    double a[3], b[3];
    coord(segment(e).p1, a);
    coord(segment(e).p2, b);
    if (procheArete(p, a, b)) return e;
  }
  return -1;
}

// The border edges form the closed outlines of the network, given in no particular order: the
// even-odd crossing rule counts each of them alone. Only the edges of p's band can straddle it.
int mntTriangles::pointDansContour(const double* p, int* surBord) const {
  *surBord = 0;
  if (bordProche(p) >= 0) {
    *surBord = 1;
    return 1;
  }
  const bordMnt& b = bord();
  bool dedans = false;
  for (const int32_t k : b.bande(p[1])) {
    const bordMnt::arete& r = b.aretes()[static_cast<size_t>(k)];
    if (areteCroiseDemiDroite(p[0], p[1], xy{r.x1, r.y1}, xy{r.x2, r.y2})) dedans = !dedans;
  }
  return dedans ? 1 : 0;
}

int mntTriangles::pointDansContourParBalayage(const double* p, int* surBord) const {
  *surBord = 0;
  if (bordProcheParBalayage(p) >= 0) {
    *surBord = 1;
    return 1;
  }
  bool dedans = false;
  for (int e = 0; e < nbSegments(); ++e) {
    const segmentMnt& s = segment(e);
    if (!estBord(e)) continue;
    const xy a{sommet(s.p1).x, sommet(s.p1).y}, b{sommet(s.p2).x, sommet(s.p2).y};
    if (areteCroiseDemiDroite(p[0], p[1], a, b)) dedans = !dedans;
  }
  return dedans ? 1 : 0;
}

int mntTriangles::calculerAltitude(double* p) {
  repereLocalisation r = repereCourant();
  const int resultat = calculerAltitude(p, r);
  triangleCourant_ = r.triangle;
  aleatoire_ = r.aleatoire;
  return resultat;
}

int mntTriangles::calculerAltitude(double* p, repereLocalisation& repere) const {
  repere.triangle = localiserTriangle(p, repere);
  if (repere.triangle < 0) return 0;
  double a[3], b[3], c[3];
  coordonneesTriangle(repere.triangle, a, b, c);
  interpolerZSurPlan(a, b, c, p);
  return 1;
}

int mntTriangles::sommetSurMnt(const double* p) {
  int v = chercherSommet(p);
  if (v >= 0) return v;
  double q[3] = {p[0], p[1], p[2]};
  if (calculerAltitude(q)) return ajouterSommet(q[0], q[1], q[2]);
  mntAfficher("\nLa polyline doit couvrir la zone triangulee!");
  return -1;
}
