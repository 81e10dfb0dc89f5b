// Test helpers for the terrain TIN.
#include "outils_mnt.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "core/console.h"

void chargerPoints(mntTriangles& m, const std::vector<Pt>& points) {
  m.mntSommets::allouer(static_cast<int>(points.size()) + 10, 10);
  m.mntSegments::allouer(3 * static_cast<int>(points.size()) + 50, 25);
  m.mntTriangles::allouer(2 * static_cast<int>(points.size()) + 50, 12);
  for (const Pt& p : points) m.ajouterSommet(p.x, p.y, p.z, 0);
}

std::vector<Pt> pointsAleatoires(int n, unsigned graine, double etendue) {
  std::mt19937 rng(graine);
  std::uniform_real_distribution<double> u(0.0, etendue), z(100.0, 200.0);
  std::vector<Pt> r;
  for (int i = 0; i < n; ++i) r.push_back({600000.0 + u(rng), 200000.0 + u(rng), z(rng)});
  return r;
}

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

std::vector<Pt> pointsGrille(int k) {
  std::vector<Pt> r;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) r.push_back({700000.0 + i, 100000.0 + j, double(i + j)});
  return r;
}

std::string sortieConsole() { return zr::Console::instance().takeOutput(); }

std::string defautLiens(const mntTriangles& m) {
  for (int e = 0; e < m.nbSegments; ++e) {
    const segmentMnt& s = m.segments[e];
    if (s.p1 < 0 || s.p2 >= m.nbSommets || s.p1 >= s.p2) return "bornes du segment " + std::to_string(e);
    if (s.tri1 < 0 || s.tri1 >= m.nbTriangles || s.tri2 < -1 || s.tri2 >= m.nbTriangles)
      return "triangles du segment " + std::to_string(e);
    for (int t : {s.tri1, s.tri2}) {
      if (t < 0) continue;
      if (m.triangles[t].s1 != e && m.triangles[t].s2 != e && m.triangles[t].s3 != e)
        return "le triangle " + std::to_string(t) + " ne cite pas le segment " + std::to_string(e);
    }
  }
  for (int t = 0; t < m.nbTriangles; ++t) {
    std::set<int> sommets;
    for (int k = 0; k < 3; ++k) {
      int e = m.cote(t, k);
      if (e < 0 || e >= m.nbSegments) return "cote du triangle " + std::to_string(t);
      if (m.segments[e].tri1 != t && m.segments[e].tri2 != t)
        return "le segment " + std::to_string(e) + " ne cite pas le triangle " + std::to_string(t);
      sommets.insert(int{m.segments[e].p1});
      sommets.insert(int{m.segments[e].p2});
    }
    if (sommets.size() != 3) return "le triangle " + std::to_string(t) + " n'a pas trois sommets";
  }
  return "";
}

namespace {
double croix(const Pt& o, const Pt& a, const Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

void enveloppeConvexe(const mntTriangles& m, double* aire, int* nbSommets) {
  std::vector<Pt> p;
  std::vector<bool> vu(static_cast<size_t>(m.nbSommets), false);
  for (int e = 0; e < m.nbSegments; ++e)
    for (int v : {m.segments[e].p1, m.segments[e].p2}) vu[static_cast<size_t>(v)] = true;
  for (int i = 0; i < m.nbSommets; ++i)
    if (vu[static_cast<size_t>(i)]) p.push_back({m.sommets[i].x, m.sommets[i].y, 0});
  std::sort(p.begin(), p.end(), [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Pt> h(2 * p.size() + 1);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && croix(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && croix(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k > 0 ? k - 1 : 0);
  double s = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    const Pt& a = h[i];
    const Pt& b = h[(i + 1) % h.size()];
    s += (a.x - h[0].x) * (b.y - h[0].y) - (b.x - h[0].x) * (a.y - h[0].y);
  }
  *aire = std::fabs(s) / 2.0;
  // Points lying on a hull edge between its corners are on the boundary too.
  int surBord = 0;
  for (const Pt& q : p) {
    for (size_t i = 0; i < h.size(); ++i) {
      const Pt& a = h[i];
      const Pt& b = h[(i + 1) % h.size()];
      if (croix(a, b, q) == 0 && q.x >= std::min(a.x, b.x) && q.x <= std::max(a.x, b.x) &&
          q.y >= std::min(a.y, b.y) && q.y <= std::max(a.y, b.y)) {
        ++surBord;
        break;
      }
    }
  }
  *nbSommets = surBord;
}

int sommetsUtilises(const mntTriangles& m) {
  std::set<int> u;
  for (int e = 0; e < m.nbSegments; ++e) {
    u.insert(int{m.segments[e].p1});
    u.insert(int{m.segments[e].p2});
  }
  return static_cast<int>(u.size());
}

int aretesNonDelaunay(const mntTriangles& m) {
  int n = 0;
  for (int e = 0; e < m.nbSegments; ++e) {
    const segmentMnt& s = m.segments[e];
    if (s.tri2 < 0) continue;
    int o1 = m.sommetExclu(e, 1), o2 = m.sommetExclu(e, 2);
    // In-circle determinant on coordinates shifted to the apex, with a relative margin.
    const sommetMnt* p[4] = {&m.sommets[s.p1], &m.sommets[o1], &m.sommets[s.p2], &m.sommets[o2]};
    double ox = p[3]->x, oy = p[3]->y;
    double a[3][3];
    for (int i = 0; i < 3; ++i) {
      double dx = p[i]->x - ox, dy = p[i]->y - oy;
      a[i][0] = dx;
      a[i][1] = dy;
      a[i][2] = dx * dx + dy * dy;
    }
    double orient = (a[1][0] - a[0][0]) * (a[2][1] - a[0][1]) - (a[2][0] - a[0][0]) * (a[1][1] - a[0][1]);
    double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                 a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (orient < 0) det = -det;
    double echelle = 0;
    for (auto& r : a) echelle = std::max(echelle, r[2]);
    if (det > 1e-9 * echelle * echelle) ++n;
  }
  return n;
}

double plusPetiteDoubleAire(const mntTriangles& m) {
  double mini = 1e300;
  for (int t = 0; t < m.nbTriangles; ++t) {
    int s[3];
    m.sommetsTriangle(t, s);
    const sommetMnt &a = m.sommets[s[0]], &b = m.sommets[s[1]], &c = m.sommets[s[2]];
    double d = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    mini = std::min(mini, d);
  }
  return mini;
}

bool triangleContient(const mntTriangles& m, int t, double x, double y) {
  int s[3];
  m.sommetsTriangle(t, s);
  Pt q[3];
  for (int i = 0; i < 3; ++i) q[i] = {m.sommets[s[i]].x, m.sommets[s[i]].y, 0};
  Pt p{x, y, 0};
  double d = croix(q[0], q[1], q[2]);
  double l[3] = {croix(p, q[1], q[2]) / d, croix(p, q[2], q[0]) / d, croix(p, q[0], q[1]) / d};
  return l[0] >= -1e-9 && l[1] >= -1e-9 && l[2] >= -1e-9;
}
