// The slope map's values: slope values without cancellation (1 - cos a from the normal's parts),
// and classes of equal size whose colours stay within the ramp whatever the counts.
#include "cartePentes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kClassesMax = 50;
// Below this ratio of the normal's length to the longest side squared, a triangle has no area.
constexpr double kAplatissement = 1e-10;

}  // namespace

double valeurPente(const double* a, const double* b, const double* c) {
  // Differences from a keep the digits of survey coordinates.
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
  const double nx = u[1] * w[2] - u[2] * w[1], ny = u[2] * w[0] - u[0] * w[2], nz = u[0] * w[1] - u[1] * w[0];
  auto carre = [](const double* d) { return d[0] * d[0] + d[1] * d[1] + d[2] * d[2]; };
  const double cote2 = std::max({carre(u), carre(w), carre(v)});
  const double horizontal2 = nx * nx + ny * ny;
  const double norme = std::sqrt(horizontal2 + nz * nz);
  // Written so that a not-a-number coordinate is refused too.
  if (!(norme > kAplatissement * cote2) || !std::isfinite(norme)) return -1.0;
  // 1 - |nz| / |n| = (nx^2 + ny^2) / (|n| (|n| + |nz|)): no difference of close values.
  return horizontal2 / (norme * (norme + std::fabs(nz)));
}

std::vector<pentePlacee> pentesClassees(const mntTriangles& m) {
  std::vector<std::pair<double, int>> valeurs;
  valeurs.reserve(static_cast<size_t>(std::max(m.nbTriangles(), 0)));
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int s[3];
    m.sommetsTriangleTries(t, &s[0], &s[1], &s[2]);
    double a[3], b[3], c[3];
    m.coord(s[0], a);
    m.coord(s[1], b);
    m.coord(s[2], c);
    const double v = valeurPente(a, b, c);
    if (v >= 0.0) valeurs.emplace_back(v, t);
  }
  std::sort(valeurs.begin(), valeurs.end());
  std::vector<pentePlacee> carte;
  const long long gardes = static_cast<long long>(valeurs.size());
  const long long n = std::min(m.nbTriangles(), kClassesMax);
  for (long long r = 0; r < gardes; ++r) {
    const long long classe = r * n / gardes;
    carte.push_back({valeurs[static_cast<size_t>(r)].second, static_cast<double>(classe) / static_cast<double>(n)});
  }
  return carte;
}

int composantePente(double facteur) { return 255 + static_cast<int>(std::trunc(-245.0 * facteur)); }
