/*
 * Helpers for contour-line tests: lengths per level, exact comparison of two sets of lines, test
 * points read from the data folder, regular levels over a TIN's height range, and a checker that
 * lists faults of traced lines against their TIN. The checker collects the TIN's border edges
 * once. It checks each line's closure and ends, and places each segment in the triangle under its
 * middle. It then tests for crossings only between segments filed under the same triangle.
 */
#include "outils_courbes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

// Sum of the distances between successive points; zero for fewer than two points.
double longueur(const std::vector<AcGePoint2d>& points) {
  double l = 0.0;
  for (size_t i = 0; i + 1 < points.size(); ++i) l += points[i].distanceTo(points[i + 1]);
  return l;
}

std::map<double, double> longueursParNiveau(const std::vector<courbeNiveau>& courbes) {
  std::map<double, double> l;
  // Pieces of one level add up under one key, so the map holds each level's total length.
  for (const courbeNiveau& c : courbes) l[c.niveau] += longueur(c.points);
  return l;
}

// Exact comparison, field by field and point by point, with no tolerance, so the lines must also
// come in the same order.
bool memesCourbes(const std::vector<courbeNiveau>& a, const std::vector<courbeNiveau>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const courbeNiveau &u = a[i], &v = b[i];
    if (u.niveau != v.niveau || u.maitresse != v.maitresse || u.fermee != v.fermee || u.points.size() != v.points.size())
      return false;
    for (size_t k = 0; k < u.points.size(); ++k)
      if (u.points[k].x != v.points[k].x || u.points[k].y != v.points[k].y) return false;
  }
  return true;
}

std::vector<PointTest> lirePoints(const std::string& relatif, size_t maximum) {
  std::vector<PointTest> points;
  std::ifstream in(std::string(ZR_TEST_DATA) + "/" + relatif);
  PointTest p;
  while (points.size() < maximum && in >> p.x >> p.y >> p.z) points.push_back(p);
  return points;
}

namespace {

double croix(const AcGePoint2d& o, const AcGePoint2d& a, const AcGePoint2d& b) {
  // Twice the signed area of o, a, b: positive when b lies left of the direction o to a.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether two segments cross at a point inside both (touching and near misses within a
// rounding tolerance do not count).
bool seCroisent(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d) {
  // The tolerance scales with both segment lengths; the tiny addend keeps it above zero when a
  // segment has no length.
  const double echelle = 1e-9 * (a.distanceTo(b) * c.distanceTo(d) + 1e-30);
  const double c1 = croix(a, b, c), c2 = croix(a, b, d), c3 = croix(c, d, a), c4 = croix(c, d, b);
  return ((c1 > echelle && c2 < -echelle) || (c1 < -echelle && c2 > echelle)) &&
         ((c3 > echelle && c4 < -echelle) || (c3 < -echelle && c4 > echelle));
}

// The border edges of a TIN as pairs of points.
std::vector<std::pair<AcGePoint2d, AcGePoint2d>> bord(const mntTriangles& tin) {
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> aretes;
  for (int e = 0; e < tin.nbSegments(); ++e) {
    const segmentMnt& s = tin.segment(e);
    // A border edge has a triangle on one side only, with a negative index on the other.
    if ((s.tri1 >= 0) != (s.tri2 >= 0))
      aretes.emplace_back(AcGePoint2d(tin.sommet(s.p1).x, tin.sommet(s.p1).y),
                          AcGePoint2d(tin.sommet(s.p2).x, tin.sommet(s.p2).y));
  }
  return aretes;
}

bool surLeBord(const std::vector<std::pair<AcGePoint2d, AcGePoint2d>>& aretes, const AcGePoint2d& p) {
  for (const auto& [a, b] : aretes) {
    const double l = a.distanceTo(b);
    // Near the edge's line (within 1e-6) and between its ends, judged by the two distances to the
    // ends adding up to at most the length plus 1e-6.
    if (l > 0 && std::fabs(croix(a, b, p)) / l < 1e-6 && p.distanceTo(a) + p.distanceTo(b) < l + 1e-6) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> defautsCourbes(mntTriangles& tin, const std::vector<courbeNiveau>& courbes) {
  std::vector<std::string> defauts;
  auto decrire = [](const courbeNiveau& c, const std::string& quoi) {
    std::ostringstream s;
    s.precision(17);
    s << "niveau " << c.niveau << " (" << c.points.size() << " points) : " << quoi;
    return s.str();
  };
  const auto aretesBord = bord(tin);
  // Every segment lies in the triangle under its middle, its ends on that triangle's sides;
  // segments of two levels can then only cross within one triangle.
  struct segment {
    size_t courbe, i;
  };
  std::vector<std::vector<segment>> parTriangle(static_cast<size_t>(tin.nbTriangles()));
  // The scan of lines stops once 20 faults are listed.
  for (size_t k = 0; k < courbes.size() && defauts.size() < 20; ++k) {
    const courbeNiveau& c = courbes[k];
    if (c.points.size() < 2) {
      defauts.push_back(decrire(c, "moins de 2 points"));
      continue;
    }
    if (c.fermee && !(c.points.front().x == c.points.back().x && c.points.front().y == c.points.back().y))
      defauts.push_back(decrire(c, "fermée sans revenir à son début"));
    if (!c.fermee && (!surLeBord(aretesBord, c.points.front()) || !surLeBord(aretesBord, c.points.back())))
      defauts.push_back(decrire(c, "ouverte loin du bord"));
    for (size_t i = 0; i + 1 < c.points.size(); ++i) {
      const AcGePoint2d& a = c.points[i];
      const AcGePoint2d& b = c.points[i + 1];
      // Segments shorter than 1e-6 are neither located nor tested for crossings.
      if (a.distanceTo(b) < 1e-6) continue;
      // Located by its midpoint; a negative index means outside the TIN and is reported as a
      // fault.
      const int t = tin.localiserTrianglePoint((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0);
      std::vector<std::pair<AcGePoint2d, AcGePoint2d>> cotes;
      for (int j = 0; t >= 0 && j < 3; ++j) {
        const segmentMnt& e = tin.segment(tin.cote(t, j));
        cotes.emplace_back(AcGePoint2d(tin.sommet(e.p1).x, tin.sommet(e.p1).y),
                           AcGePoint2d(tin.sommet(e.p2).x, tin.sommet(e.p2).y));
      }
      if (t < 0 || !surLeBord(cotes, a) || !surLeBord(cotes, b)) {
        defauts.push_back(decrire(c, "segment " + std::to_string(i) + " hors de son triangle"));
        continue;
      }
      // Only segments lying in their triangle are filed for the crossing test.
      parTriangle[static_cast<size_t>(t)].push_back({k, i});
    }
  }
  for (const std::vector<segment>& liste : parTriangle) {
    // Each pair is compared once (v after u); a new u starts only while fewer than 20 faults are
    // listed.
    for (size_t u = 0; u < liste.size() && defauts.size() < 20; ++u)
      for (size_t v = u + 1; v < liste.size(); ++v) {
        const courbeNiveau& c1 = courbes[liste[u].courbe];
        const courbeNiveau& c2 = courbes[liste[v].courbe];
        // Lines of the same level are never tested against each other.
        if (c1.niveau != c2.niveau &&
            seCroisent(c1.points[liste[u].i], c1.points[liste[u].i + 1], c2.points[liste[v].i], c2.points[liste[v].i + 1]))
          defauts.push_back(decrire(c1, "croise le niveau " + std::to_string(c2.niveau)));
      }
  }
  return defauts;
}

std::vector<niveauCourbe> niveauxReguliers(const mntTriangles& tin, double pas) {
  double zmin, zmax;
  altitudesExtremesMnt(tin, zmin, zmax);
  std::vector<niveauCourbe> niveaux;
  // Multiples of pas from the one at or below zmin up to zmax + 1; with zmin 100.3, zmax 104.2 and
  // pas 2, floor(50.15) = 50 gives 100, 102 and 104, since 106 exceeds 105.2.
  for (double i = std::floor(zmin / pas); i * pas <= zmax + 1.0; ++i) niveaux.push_back({i * pas, false});
  return niveaux;
}
