// Real-like survey points for the benchmarks: random positions over the sea-floor and relief grid
// of the test data (tests/data/terrain/tb_grid_11k.xyz: 120 x 91 nodes 2,432 m apart, heights
// -1437 to 2205 m), heights interpolated bilinearly and every coordinate rounded to the
// millimetre, as the real point sets of the tests were made. Header only: each benchmark program
// includes it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace zrbench {

// `n` points (x, y, z) drawn with the seed; empty when the grid file cannot be read.
inline std::vector<std::array<double, 3>> pointsTerrainReel(int n, unsigned graine, const std::string& grilleXyz) {
  std::ifstream grille(grilleXyz);
  std::vector<double> x, y, z;
  for (double a, b, c; grille >> a >> b >> c;) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  std::vector<std::array<double, 3>> points;
  if (x.empty()) return points;
  const double x0 = *std::min_element(x.begin(), x.end()), y0 = *std::min_element(y.begin(), y.end());
  const double pas = 2432.0;
  const int nx = 120, ny = 91;
  std::vector<double> h(static_cast<size_t>(nx * ny));
  for (size_t i = 0; i < x.size(); ++i) {
    const long c = std::lround((x[i] - x0) / pas), l = std::lround((y[i] - y0) / pas);
    if (c >= 0 && c < nx && l >= 0 && l < ny) h[static_cast<size_t>(l * nx + c)] = z[i];
  }
  std::mt19937 aleatoire(graine);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  points.reserve(static_cast<size_t>(n));
  auto H = [&](int i, int j) { return h[static_cast<size_t>(j * nx + i)]; };
  for (int k = 0; k < n; ++k) {
    const double fx = u(aleatoire) * (nx - 1), fy = u(aleatoire) * (ny - 1);
    const int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fy), ny - 2);
    const double a = fx - i, b = fy - j;
    const double zz =
        (1 - a) * (1 - b) * H(i, j) + a * (1 - b) * H(i + 1, j) + (1 - a) * b * H(i, j + 1) + a * b * H(i + 1, j + 1);
    points.push_back({std::round((x0 + fx * pas) * 1000) / 1000, std::round((y0 + fy * pas) * 1000) / 1000,
                      std::round(zz * 1000) / 1000});
  }
  return points;
}

// The points written as an "X Y Z" file (3 decimals); false when it cannot be written whole.
inline bool ecrireFichierXyz(const std::string& chemin, const std::vector<std::array<double, 3>>& points) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = true;
  for (const auto& p : points) ok = std::fprintf(f, "%.3f %.3f %.3f\n", p[0], p[1], p[2]) > 0 && ok;
  return std::fclose(f) == 0 && ok;
}

}  // namespace zrbench
