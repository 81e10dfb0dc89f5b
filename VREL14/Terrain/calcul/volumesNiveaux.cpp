// The cut and fill volumes of triangles of a terrain model against horizontal planes: one
// triangle at one altitude, and the totals of a list of triangles at 101 levels.
#include <algorithm>
#include <vector>

#include "Geometrie.h"
#include "courbeGeometrie.h"
#include "modeleTerrain.h"

namespace {

constexpr int kNiveaux = 101;

}  // namespace

void volumesAuNiveau(const double* p0, const double* p1, const double* p2, double e, double* deblai,
                     double* remblai, double* inonde) {
  const double* s[3] = {p0, p1, p2};
  std::sort(s, s + 3, [](const double* u, const double* v) { return u[2] < v[2]; });
  const double *a = s[0], *b = s[1], *c = s[2];
  const double aire = aireTriangle(a, b, c);
  const double zm = (a[2] + b[2] + c[2]) / 3.0;
  *deblai = *remblai = *inonde = 0.0;
  if (e <= a[2]) {
    *deblai = aire * (zm - e);
    return;
  }
  if (e >= c[2]) {
    *remblai = aire * (e - zm);
    *inonde = aire;
    return;
  }
  const AcGePoint3d pa(a[0], a[1], a[2]), pb(b[0], b[1], b[2]), pc(c[0], c[1], c[2]);
  AcGePoint3d p, q;
  interpolateAtZ(pa, pc, &p, e);
  if (e < b[2]) {
    interpolateAtZ(pa, pb, &q, e);
    const double pp[3] = {p.x, p.y, p.z}, qq[3] = {q.x, q.y, q.z};
    const double petite = aireTriangle(a, pp, qq);
    const double k = petite * (e - a[2]) / 3.0;
    *remblai = k;
    *deblai = aire * (zm - e) + k;
    *inonde = petite;
  } else {
    interpolateAtZ(pc, pb, &q, e);
    const double pp[3] = {p.x, p.y, p.z}, qq[3] = {q.x, q.y, q.z};
    const double petite = aireTriangle(c, pp, qq);
    const double k = petite * (c[2] - e) / 3.0;
    *deblai = k;
    *remblai = aire * (e - zm) + k;
    *inonde = aire - petite;
  }
}

std::vector<niveauVolumes> niveauxVolumes(const mntTriangles& m, const std::vector<int>& liste) {
  std::vector<niveauVolumes> niveaux;
  double zmin = 1e99, zmax = -1e99;
  std::vector<int> valides;
  for (int t : liste) {
    if (t < 0 || t >= m.nbTriangles()) continue;
    valides.push_back(t);
    double a[3], b[3], c[3];
    m.coordonneesTriangle(t, a, b, c);
    for (const double* p : {a, b, c}) {
      zmin = std::min(zmin, p[2]);
      zmax = std::max(zmax, p[2]);
    }
  }
  if (valides.empty()) return niveaux;
  const double pas = (zmax - zmin) / 100.0;
  // Levels counted rather than accumulated, so that rounding neither loses the last nor stalls;
  // the last one is the highest vertex itself.
  const int nombre = pas > 0.0 ? kNiveaux : 1;
  for (int i = 0; i < nombre; ++i) {
    const double e = i + 1 == nombre ? zmax : zmin + i * pas;
    niveauVolumes n{e, 0.0, 0.0, 0.0};
    for (int t : valides) {
      double a[3], b[3], c[3];
      m.coordonneesTriangle(t, a, b, c);
      double deblai = 0.0, remblai = 0.0, inonde = 0.0;
      volumesAuNiveau(a, b, c, e, &deblai, &remblai, &inonde);
      n.deblai += deblai;
      n.remblai += remblai;
      n.inonde += inonde;
    }
    niveaux.push_back(n);
  }
  return niveaux;
}
