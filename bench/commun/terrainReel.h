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

// The relief grid of the test data: 120 x 91 nodes 2,432 m apart from (x0, y0), read from its
// "X Y Z" file; `lu` is false when the file cannot be read.
struct reliefReel {
  static constexpr int kNx = 120, kNy = 91;
  static constexpr double kPas = 2432.0;
  bool lu = false;
  double x0 = 0, y0 = 0;
  std::vector<double> h;  // row l (from the south) then column c

  // The height bilinearly interpolated at (fx, fy), in node spacings from the origin.
  double hauteur(double fx, double fy) const {
    const int c = std::min(static_cast<int>(fx), kNx - 2), l = std::min(static_cast<int>(fy), kNy - 2);
    const double a = fx - c, b = fy - l;
    return (1 - a) * (1 - b) * H(c, l) + a * (1 - b) * H(c + 1, l) + (1 - a) * b * H(c, l + 1) + a * b * H(c + 1, l + 1);
  }

 private:
  double H(int c, int l) const { return h[static_cast<size_t>(l * kNx + c)]; }
};

inline reliefReel lireReliefReel(const std::string& grilleXyz) {
  std::ifstream grille(grilleXyz);
  std::vector<double> x, y, z;
  for (double a, b, c; grille >> a >> b >> c;) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  reliefReel r;
  if (x.empty()) return r;
  r.lu = true;
  r.x0 = *std::min_element(x.begin(), x.end());
  r.y0 = *std::min_element(y.begin(), y.end());
  r.h.assign(static_cast<size_t>(reliefReel::kNx * reliefReel::kNy), 0.0);
  for (size_t i = 0; i < x.size(); ++i) {
    const long c = std::lround((x[i] - r.x0) / reliefReel::kPas), l = std::lround((y[i] - r.y0) / reliefReel::kPas);
    if (c >= 0 && c < reliefReel::kNx && l >= 0 && l < reliefReel::kNy)
      r.h[static_cast<size_t>(l * reliefReel::kNx + c)] = z[i];
  }
  return r;
}

// `n` points (x, y, z) drawn with the seed; empty when the grid file cannot be read.
inline std::vector<std::array<double, 3>> pointsTerrainReel(int n, unsigned graine, const std::string& grilleXyz) {
  const reliefReel relief = lireReliefReel(grilleXyz);
  std::vector<std::array<double, 3>> points;
  if (!relief.lu) return points;
  std::mt19937 aleatoire(graine);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  points.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double fx = u(aleatoire) * (reliefReel::kNx - 1), fy = u(aleatoire) * (reliefReel::kNy - 1);
    const double zz = relief.hauteur(fx, fy);
    points.push_back({std::round((relief.x0 + fx * reliefReel::kPas) * 1000) / 1000,
                      std::round((relief.y0 + fy * reliefReel::kPas) * 1000) / 1000, std::round(zz * 1000) / 1000});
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
