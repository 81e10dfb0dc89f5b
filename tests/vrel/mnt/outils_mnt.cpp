// Test helpers for the terrain TIN.
#include "outils_mnt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <utility>

#include "signes_exacts.h"

// The reserves follow the bounds of a planar triangulation of n points, at most 3n - 6 edges and
// 2n - 5 triangles, with a margin added to each.
void chargerPoints(mntTriangles& m, const std::vector<Pt>& points) {
  m.allouerSommets(static_cast<int>(points.size()) + 10, 10);
  m.allouerSegments(3 * static_cast<int>(points.size()) + 50, 25);
  m.allouerTriangles(2 * static_cast<int>(points.size()) + 50, 12);
  for (const Pt& p : points) m.ajouterSommet(p.x, p.y, p.z);
}

// A braced list evaluates its elements left to right, so x, y and z are drawn in that order, and
// one seed always gives the same points. Heights run from 100 to 200 whatever the extent.
std::vector<Pt> pointsAleatoires(int n, unsigned graine, double etendue) {
  std::mt19937 rng(graine);
  std::uniform_real_distribution<double> u(0.0, etendue), z(100.0, 200.0);
  std::vector<Pt> r;
  for (int i = 0; i < n; ++i) r.push_back({600000.0 + u(rng), 200000.0 + u(rng), z(rng)});
  return r;
}

// Point i goes to centre i % 5. For example, n = 12 gives clusters of 3, 3, 2, 2 and 2 points.
// Each point is offset from its centre by a normal spread of 3 in x and y, and its height is
// spread the same way around 50.
std::vector<Pt> pointsGroupes(int n, unsigned graine) {
  std::mt19937 rng(graine);
  std::uniform_real_distribution<double> centre(0.0, 1000.0);
  std::normal_distribution<double> ecart(0.0, 3.0);
  std::vector<Pt> centres;
  for (int i = 0; i < 5; ++i) centres.push_back({centre(rng), centre(rng), 0});
  std::vector<Pt> r;
  for (int i = 0; i < n; ++i) {
    const Pt& c = centres[static_cast<size_t>(i) % centres.size()];
    r.push_back({c.x + ecart(rng), c.y + ecart(rng), 50.0 + ecart(rng)});
  }
  return r;
}

// i gives x and j gives y, and the height i + j lays the points on one tilted plane. Every cell's
// four corners lie on one circle, which makes this a degenerate Delaunay case. For k = 3 the last
// point is (700002, 100002, 4).
std::vector<Pt> pointsGrille(int k) {
  std::vector<Pt> r;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) r.push_back({700000.0 + i, 100000.0 + j, double(i + j)});
  return r;
}

// The function-local static is built on the first call and shared by every ModeleTest.
environnementEnregistre& environnementTest() {
  static environnementEnregistre enregistre;
  return enregistre;
}

// std::exchange hands back the text gathered so far and leaves the recorder empty, so the next
// call sees only newer output.
std::string sortieConsole() { return std::exchange(environnementTest().sortie, std::string()); }

// Edges are checked before triangles. The bounds test asks that p1 < p2, which keeps p1 below
// nbSommets and p2 above 0. tri1 must be a real triangle, and tri2 is -1 on a border edge.
std::string defautLiens(const mntTriangles& m) {
  for (int e = 0; e < m.nbSegments(); ++e) {
    const segmentMnt& s = m.segment(e);
    if (s.p1 < 0 || s.p2 >= m.nbSommets() || s.p1 >= s.p2) return "bornes du segment " + std::to_string(e);
    if (s.tri1 < 0 || s.tri1 >= m.nbTriangles() || s.tri2 < -1 || s.tri2 >= m.nbTriangles())
      return "triangles du segment " + std::to_string(e);
    for (int t : {s.tri1, s.tri2}) {
      if (t < 0) continue;
      if (m.triangle(t).s1 != e && m.triangle(t).s2 != e && m.triangle(t).s3 != e)
        return "le triangle " + std::to_string(t) + " ne cite pas le segment " + std::to_string(e);
    }
  }
  // The six ends of the three sides, once sorted and deduplicated, must leave exactly three
  // vertices. For example, sides (2,5), (5,9), (2,9) give 2,2,5,5,9,9, which reduces to 2,5,9.
  // Sides (2,5), (5,9), (9,11) leave four vertices.
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int sommets[6];
    for (int k = 0; k < 3; ++k) {
      int e = m.cote(t, k);
      if (e < 0 || e >= m.nbSegments()) return "cote du triangle " + std::to_string(t);
      if (m.segment(e).tri1 != t && m.segment(e).tri2 != t)
        return "le segment " + std::to_string(e) + " ne cite pas le triangle " + std::to_string(t);
      sommets[2 * k] = m.segment(e).p1;
      sommets[2 * k + 1] = m.segment(e).p2;
    }
    std::sort(sommets, sommets + 6);
    if (std::unique(sommets, sommets + 6) - sommets != 3)
      return "le triangle " + std::to_string(t) + " n'a pas trois sommets";
  }
  return "";
}

namespace {
// The cross product of a - o and b - o is twice the signed area, positive when o, a, b turn
// counter-clockwise. It is plain floating point, not exact.
double croix(const Pt& o, const Pt& a, const Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

// A vertex counts the first time an edge reaches it, so isolated vertices are left out. For
// example, edges (0,1) and (1,2) give 3.
int sommetsUtilises(const mntTriangles& m) {
  std::vector<bool> u(static_cast<size_t>(m.nbSommets()), false);
  int n = 0;
  for (int e = 0; e < m.nbSegments(); ++e) {
    for (int v : {m.segment(e).p1, m.segment(e).p2}) {
      n += !u[static_cast<size_t>(v)];
      u[static_cast<size_t>(v)] = true;
    }
  }
  return n;
}

namespace {

void xy(const mntTriangles& m, int v, double out[2]) {
  out[0] = m.sommet(v).x;
  out[1] = m.sommet(v).y;
}

// The vertex of triangle t that is not an end of edge e.
int apex(const mntTriangles& m, int t, int e) {
  // Returns the first end of a side that is neither end of e, or -1 if there is none.
  for (int k = 0; k < 3; ++k) {
    const segmentMnt& s = m.segment(m.cote(t, k));
    for (int v : {s.p1, s.p2})
      if (v != m.segment(e).p1 && v != m.segment(e).p2) return v;
  }
  return -1;
}

// The corners of the convex hull of the points, counter-clockwise, collinear points left out.
std::vector<std::array<double, 2>> coinsEnveloppe(std::vector<std::array<double, 2>> p) {
  // A monotone chain builds the lower hull left to right and then the upper hull back. Popping on
  // a sign <= 0 removes collinear and clockwise turns, so only strict corners stay. Fewer than
  // three distinct points come back sorted, as they are.
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<std::array<double, 2>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && signeOrientationTest(h[k - 2].data(), h[k - 1].data(), p[i].data()) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && signeOrientationTest(h[k - 2].data(), h[k - 1].data(), p[i - 1].data()) <= 0)
      --k;
    h[k++] = p[i - 1];
  }
  // The last entry repeats the first point and is dropped. Three or more collinear points end as
  // their two extreme ends.
  h.resize(k - 1);
  return h;
}

// The test is inclusive. Together with a zero orientation, it places q on the closed segment ab.
bool dansBoite(const double* a, const double* b, const double* q) {
  return q[0] >= std::min(a[0], b[0]) && q[0] <= std::max(a[0], b[0]) &&
         q[1] >= std::min(a[1], b[1]) && q[1] <= std::max(a[1], b[1]);
}

}  // namespace

namespace {

// Whether two edges join the same two vertices; the first such pair named.
std::string defautAretesDoubles(const mntTriangles& m) {
  std::vector<std::pair<int, int>> aretes;
  for (int e = 0; e < m.nbSegments(); ++e) {
    const int a = m.segment(e).p1, b = m.segment(e).p2;  // read by value: the records are packed
    aretes.emplace_back(a, b);
  }
  // defautLiens has already run, so p1 < p2, and two edges joining the same two vertices make
  // equal pairs that end up next to each other.
  std::sort(aretes.begin(), aretes.end());
  const auto double_ = std::adjacent_find(aretes.begin(), aretes.end());
  if (double_ == aretes.end()) return "";
  return "deux segments joignent " + std::to_string(double_->first) + " et " + std::to_string(double_->second);
}

// Triangle t's vertices and their plan positions.
void coinsTriangle(const mntTriangles& m, int t, int s[3], double a[2], double b[2], double c[2]) {
  m.sommetsTriangle(t, s);
  xy(m, s[0], a);
  xy(m, s[1], b);
  xy(m, s[2], c);
}

// Every triangle's circle against every connected vertex (exact), on networks small enough.
std::string defautCerclesParBalayage(const mntTriangles& m, const std::vector<bool>& utilise) {
  // The product is taken in double so it cannot overflow. For example, 3000 triangles times 1000
  // vertices is over the cap, so the sweep is skipped and reports nothing.
  constexpr double kTestsAuPlus = 2e6;
  if (static_cast<double>(m.nbTriangles()) * m.nbSommets() > kTestsAuPlus) return "";
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int s[3];
    double a[2], b[2], c[2];
    coinsTriangle(m, t, s, a, b, c);
    // Multiplying by sens reads the circle sign as for a counter-clockwise triangle. Only a
    // strictly inside vertex fails, so cocircular grid points pass.
    const int sens = signeOrientationTest(a, b, c);
    for (int v = 0; v < m.nbSommets(); ++v) {
      if (!utilise[static_cast<size_t>(v)] || v == s[0] || v == s[1] || v == s[2]) continue;
      double d[2];
      xy(m, v, d);
      if (sens * signeCercleTest(a, b, c, d) > 0)
        return "le cercle du triangle " + std::to_string(t) + " contient le sommet " + std::to_string(v);
    }
  }
  return "";
}

// Two connected vertices within `distance` of each other (a point made a vertex twice): the
// vertices sorted by cells of that size, each compared with those of its own and the next cells.
std::string defautSommetsConfondus(const mntTriangles& m, const std::vector<bool>& utilise, double distance) {
  struct rangement {
    int64_t cx, cy;
    int v;
    bool operator<(const rangement& o) const { return std::tie(cx, cy, v) < std::tie(o.cx, o.cy, o.v); }
  };
  // The cell side is at least the distance, so two vertices within the distance always sit in the
  // same cell or in neighbouring cells.
  const double cote = distance > 0.0 ? distance : 1e-9;  // 0: the same point only
  auto cellule = [&](double u) { return static_cast<int64_t>(std::floor(u / cote)); };
  std::vector<rangement> r;
  for (int v = 0; v < m.nbSommets(); ++v)
    if (utilise[static_cast<size_t>(v)]) r.push_back({cellule(m.sommet(v).x), cellule(m.sommet(v).y), v});
  std::sort(r.begin(), r.end());
  for (const rangement& p : r) {
    // The cell itself, the one above it, and the three to its right cover half of the
    // neighbourhood, so each pair of distinct cells is visited once.
    for (int64_t dx : {0, 1}) {
      for (int64_t dy : {-1, 0, 1}) {
        if (dx == 0 && dy == -1) continue;  // that pair is met from the other cell
        // Vertex indices are never negative, so v = -1 makes lower_bound land on the first entry
        // of that cell.
        auto it = std::lower_bound(r.begin(), r.end(), rangement{p.cx + dx, p.cy + dy, -1});
        for (; it != r.end() && it->cx == p.cx + dx && it->cy == p.cy + dy; ++it) {
          if (it->v == p.v) continue;
          const double ex = m.sommet(it->v).x - m.sommet(p.v).x, ey = m.sommet(it->v).y - m.sommet(p.v).y;
          if (std::hypot(ex, ey) <= distance)
            return "les sommets " + std::to_string(p.v) + " et " + std::to_string(it->v) + " sont le meme point";
        }
      }
    }
  }
  return "";
}

}  // namespace

std::string defautTin(const mntTriangles& m, const exigencesTin& exigences) {
  // Links come first because every later step follows them by index.
  if (std::string l = defautLiens(m); !l.empty()) return l;
  if (std::string d = defautAretesDoubles(m); !d.empty()) return d;
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int s[3];
    double a[2], b[2], c[2];
    coinsTriangle(m, t, s, a, b, c);
    if (signeOrientationTest(a, b, c) == 0) return "triangle plat " + std::to_string(t);
  }
  for (int e = 0; e < m.nbSegments(); ++e) {
    const segmentMnt& s = m.segment(e);
    if (s.tri2 < 0) continue;
    double a[2], b[2], c1[2], c2[2];
    xy(m, s.p1, a);
    xy(m, s.p2, b);
    xy(m, apex(m, s.tri1, e), c1);
    xy(m, apex(m, s.tri2, e), c2);
    const int o1 = signeOrientationTest(a, b, c1), o2 = signeOrientationTest(a, b, c2);
    // A zero or positive product means both apexes are on one side of the edge, or one of them
    // lies on its line.
    if (o1 * o2 >= 0) return "triangles du meme cote du segment " + std::to_string(e);
    // Multiplying by o1 orients the triangle (a, b, c1) counter-clockwise before reading whether
    // c2 is strictly inside its circle.
    if (exigences.delaunay && o1 * signeCercleTest(a, b, c1, c2) > 0)
      return "le segment " + std::to_string(e) + " n'a pas le cercle vide";
  }
  // The border runs along the convex hull of the connected vertices.
  std::vector<bool> utilise(static_cast<size_t>(m.nbSommets()), false), auBord = utilise;
  std::vector<std::array<double, 2>> points;
  for (int e = 0; e < m.nbSegments(); ++e)
    for (int v : {m.segment(e).p1, m.segment(e).p2}) utilise[static_cast<size_t>(v)] = true;
  for (int v = 0; v < m.nbSommets(); ++v)
    if (utilise[static_cast<size_t>(v)]) points.push_back({m.sommet(v).x, m.sommet(v).y});
  const int n = static_cast<int>(points.size());
  if (n == 0 && m.nbTriangles() > 0) return "triangles sans sommets";
  // A single disc without holes has vertices - edges + triangles = 1. One triangle gives 3 - 3 +
  // 1, and two triangles sharing an edge give 4 - 5 + 2. Two separate triangles give 2.
  if (n > 0 && n - m.nbSegments() + m.nbTriangles() != 1)
    return std::to_string(n) + " sommets, " + std::to_string(m.nbSegments()) + " segments et " +
           std::to_string(m.nbTriangles()) + " triangles : pas un seul morceau sans trou";
  const std::vector<std::array<double, 2>> coins = coinsEnveloppe(points);
  int h = 0;
  for (int e = 0; e < m.nbSegments(); ++e) {
    const segmentMnt& s = m.segment(e);
    if (s.tri2 >= 0) continue;
    double a[2], b[2];
    xy(m, s.p1, a);
    xy(m, s.p2, b);
    bool surEnveloppe = false;
    // A border edge must lie on one side of the hull: both of its ends collinear with that side
    // and inside the side's box.
    for (size_t i = 0; i < coins.size() && !surEnveloppe; ++i) {
      const double* u = coins[i].data();
      const double* w = coins[(i + 1) % coins.size()].data();
      surEnveloppe = signeOrientationTest(u, w, a) == 0 && signeOrientationTest(u, w, b) == 0 &&
                     dansBoite(u, w, a) && dansBoite(u, w, b);
    }
    if (!surEnveloppe) return "le bord " + std::to_string(e) + " n'est pas sur l'enveloppe convexe";
    // h counts distinct border vertices.
    for (int v : {s.p1, s.p2}) {
      if (!auBord[static_cast<size_t>(v)]) ++h;
      auBord[static_cast<size_t>(v)] = true;
    }
  }
  // For example, a square with its centre has n = 5 and h = 4, which gives 4 triangles. The grid
  // with k = 3 has n = 9 and h = 8, which gives 8.
  if (n > 0 && m.nbTriangles() != 2 * n - h - 2)
    return std::to_string(m.nbTriangles()) + " triangles pour " + std::to_string(n) +
           " sommets dont " + std::to_string(h) + " au bord";
  // The triangles cover the hull once: their areas add up to its area.
  double aireEnveloppe = 0.0;
  // A shoelace fan from the first corner gives a positive area for the counter-clockwise hull.
  for (size_t i = 0; i < coins.size(); ++i) {
    const auto& a = coins[i];
    const auto& b = coins[(i + 1) % coins.size()];
    aireEnveloppe += (a[0] - coins[0][0]) * (b[1] - coins[0][1]) -
                     (b[0] - coins[0][0]) * (a[1] - coins[0][1]);
  }
  aireEnveloppe /= 2.0;
  // The tolerance is relative to the hull's area.
  if (std::fabs(m.surfaceTotale() - aireEnveloppe) > 1e-9 * aireEnveloppe)
    return "aire differente de celle de l'enveloppe";
  if (exigences.delaunay)
    if (std::string c = defautCerclesParBalayage(m, utilise); !c.empty()) return c;
  if (exigences.distanceDoublon < 0.0) return "";
  // Two connected vertices within the duplicate distance: on a Delaunay network the nearest
  // other vertex of each is a neighbour, so the edges tell; on another one, a search.
  if (exigences.delaunay) {
    // Checking edge lengths is enough here, since each vertex's nearest neighbour is joined to it
    // by an edge.
    for (int e = 0; e < m.nbSegments(); ++e) {
      const sommetMnt &a = m.sommet(m.segment(e).p1), &b = m.sommet(m.segment(e).p2);
      if (std::hypot(a.x - b.x, a.y - b.y) <= exigences.distanceDoublon)
        return "le segment " + std::to_string(e) + " joint deux fois le meme point";
    }
  } else if (std::string c = defautSommetsConfondus(m, utilise, exigences.distanceDoublon); !c.empty()) {
    return c;
  }
  // Each vertex left out lies within the duplicate distance of a connected one.
  const double distanceDoublon = exigences.distanceDoublon;
  // Sorting by x lets lower_bound, with y set to -1e300, start at the first point whose x is at
  // least x - distance. The scan stops past x + distance.
  std::sort(points.begin(), points.end());
  for (int v = 0; v < m.nbSommets(); ++v) {
    if (utilise[static_cast<size_t>(v)]) continue;
    const double x = m.sommet(v).x, y = m.sommet(v).y;
    bool proche = false;
    for (auto it = std::lower_bound(points.begin(), points.end(),
                                    std::array<double, 2>{x - distanceDoublon, -1e300});
         it != points.end() && (*it)[0] <= x + distanceDoublon && !proche; ++it)
      proche = std::hypot((*it)[0] - x, (*it)[1] - y) <= distanceDoublon;
    if (!proche) return "le sommet " + std::to_string(v) + " manque au reseau";
  }
  return "";
}

std::string defautTriangulation(const mntTriangles& m, double distanceDoublon) {
  return defautTin(m, {.delaunay = true, .distanceDoublon = distanceDoublon});
}

// The absolute cross product is twice the triangle's area. With no triangles, 1e300 is returned.
double plusPetiteDoubleAire(const mntTriangles& m) {
  double mini = 1e300;
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int s[3];
    m.sommetsTriangle(t, s);
    const sommetMnt &a = m.sommet(s[0]), &b = m.sommet(s[1]), &c = m.sommet(s[2]);
    double d = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    mini = std::min(mini, d);
  }
  return mini;
}

bool triangleContient(const mntTriangles& m, int t, double x, double y) {
  int s[3];
  m.sommetsTriangle(t, s);
  Pt q[3];
  for (int i = 0; i < 3; ++i) q[i] = {m.sommet(s[i]).x, m.sommet(s[i]).y, 0};
  Pt p{x, y, 0};
  double d = croix(q[0], q[1], q[2]);
  // Dividing by d gives barycentric coordinates whatever the winding. The centroid, for example,
  // gives 1/3 each, and the tolerance of -1e-9 admits points on the border.
  double l[3] = {croix(p, q[1], q[2]) / d, croix(p, q[2], q[0]) / d, croix(p, q[0], q[1]) / d};
  return l[0] >= -1e-9 && l[1] >= -1e-9 && l[2] >= -1e-9;
}
