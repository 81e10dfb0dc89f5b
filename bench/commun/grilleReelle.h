// A regular grid of heights over the sea-floor and relief grid of the test data (the relief of
// terrainReel.h), for the benchmarks that compare with raster tools: the same nodes written as an
// "X Y Z" point file and as an ASCII raster grid (ncols, nrows, xllcorner, yllcorner, cellsize,
// then the rows from the north). Header only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zrbench {

struct grilleHauteurs {
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0, pas = 0;
  std::vector<double> z;  // row j (from the south) then column i, to the millimetre
  double at(int i, int j) const { return z[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)]; }
};

// Nodes every `pas` metres over the relief grid's extent (120 x 91 nodes 2,432 m apart), heights
// interpolated bilinearly; nx = 0 when the relief file cannot be read.
inline grilleHauteurs grilleTerrainReel(double pas, const std::string& grilleXyz) {
  std::ifstream in(grilleXyz);
  std::vector<double> x, y, z;
  for (double a, b, c; in >> a >> b >> c;) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  grilleHauteurs g;
  if (x.empty()) return g;
  constexpr int kNx = 120, kNy = 91;
  constexpr double kPas = 2432.0;
  const double xr = *std::min_element(x.begin(), x.end()), yr = *std::min_element(y.begin(), y.end());
  std::vector<double> h(static_cast<size_t>(kNx * kNy));
  for (size_t i = 0; i < x.size(); ++i) {
    const long c = std::lround((x[i] - xr) / kPas), l = std::lround((y[i] - yr) / kPas);
    if (c >= 0 && c < kNx && l >= 0 && l < kNy) h[static_cast<size_t>(l * kNx + c)] = z[i];
  }
  auto H = [&](int i, int j) { return h[static_cast<size_t>(j * kNx + i)]; };
  g.pas = pas;
  g.x0 = xr;
  g.y0 = yr;
  g.nx = static_cast<int>(std::floor((kNx - 1) * kPas / pas)) + 1;
  g.ny = static_cast<int>(std::floor((kNy - 1) * kPas / pas)) + 1;
  g.z.resize(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny));
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const double fx = i * pas / kPas, fy = j * pas / kPas;
      const int c = std::min(static_cast<int>(fx), kNx - 2), l = std::min(static_cast<int>(fy), kNy - 2);
      const double a = fx - c, b = fy - l;
      const double v = (1 - a) * (1 - b) * H(c, l) + a * (1 - b) * H(c + 1, l) + (1 - a) * b * H(c, l + 1) +
                       a * b * H(c + 1, l + 1);
      g.z[static_cast<size_t>(j) * static_cast<size_t>(g.nx) + static_cast<size_t>(i)] = std::round(v * 1000) / 1000;
    }
  return g;
}

// The nodes as "X Y Z" lines (3 decimals); false when the file cannot be written whole.
inline bool ecrireGrilleXyz(const std::string& chemin, const grilleHauteurs& g) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = true;
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i)
      ok = std::fprintf(f, "%.3f %.3f %.3f\n", g.x0 + i * g.pas, g.y0 + j * g.pas, g.at(i, j)) > 0 && ok;
  return std::fclose(f) == 0 && ok;
}

// The same nodes as an ASCII raster grid: each node the centre of its cell.
inline bool ecrireGrilleAsc(const std::string& chemin, const grilleHauteurs& g) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.3f\nyllcorner %.3f\ncellsize %.3f\n", g.nx, g.ny,
                         g.x0 - g.pas / 2, g.y0 - g.pas / 2, g.pas) > 0;
  for (int j = g.ny - 1; j >= 0; --j) {
    for (int i = 0; i < g.nx; ++i) ok = std::fprintf(f, i == 0 ? "%.3f" : " %.3f", g.at(i, j)) > 0 && ok;
    ok = std::fputc('\n', f) != EOF && ok;
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace zrbench
