// Regular grids of heights for the benchmarks that compare with raster tools: over the sea-floor
// and relief grid of the test data (the relief of terrainReel.h), or a smooth surface of sines;
// the same nodes written as an "X Y Z" point file (row after row, or shuffled; nodes without a
// height left out) and as an ASCII raster grid (ncols, nrows, xllcorner, yllcorner, cellsize,
// NODATA_value where some node has none, then the rows from the north). Header only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "terrainReel.h"

namespace zrbench {

struct grilleHauteurs {
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0, pas = 0;
  std::vector<double> z;  // row j (from the south) then column i, to the millimetre; NaN: no node
  double at(int i, int j) const { return z[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)]; }
};

// Nodes every `pas` metres over the relief grid's extent (120 x 91 nodes 2,432 m apart), heights
// interpolated bilinearly; nx = 0 when the relief file cannot be read.
inline grilleHauteurs grilleTerrainReel(double pas, const std::string& grilleXyz) {
  const reliefReel relief = lireReliefReel(grilleXyz);
  grilleHauteurs g;
  if (!relief.lu) return g;
  constexpr int kNx = reliefReel::kNx, kNy = reliefReel::kNy;
  constexpr double kPas = reliefReel::kPas;
  g.pas = pas;
  g.x0 = relief.x0;
  g.y0 = relief.y0;
  g.nx = static_cast<int>(std::floor((kNx - 1) * kPas / pas)) + 1;
  g.ny = static_cast<int>(std::floor((kNy - 1) * kPas / pas)) + 1;
  g.z.resize(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny));
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const double v = relief.hauteur(i * pas / kPas, j * pas / kPas);
      g.z[static_cast<size_t>(j) * static_cast<size_t>(g.nx) + static_cast<size_t>(i)] = std::round(v * 1000) / 1000;
    }
  return g;
}

// A smooth surface over nx x ny nodes `pas` metres apart: three sines of wavelengths 23, 9 and
// 5 km, heights 600 m +- 510 m, to the millimetre.
inline grilleHauteurs grilleLisse(int nx, int ny, double pas) {
  grilleHauteurs g;
  g.nx = nx;
  g.ny = ny;
  g.pas = pas;
  g.x0 = 700000.0;
  g.y0 = 5100000.0;
  g.z.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  constexpr double k2Pi = 6.283185307179586;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = i * pas, y = j * pas;
      const double v = 600.0 + 350.0 * std::sin(k2Pi * x / 23000.0) * std::cos(k2Pi * y / 17000.0) +
                       120.0 * std::sin(k2Pi * (x + 2.0 * y) / 9000.0) + 40.0 * std::cos(k2Pi * (3.0 * x - y) / 5000.0);
      g.z[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)] = std::round(v * 1000) / 1000;
    }
  return g;
}

// The grid with holes: no node within three disks (lakes of 2, 1.2 and 0.8 km radius) nor in a
// notch of 3 x 2 km at its south-east corner.
inline void trouerGrille(grilleHauteurs& g) {
  const double w = (g.nx - 1) * g.pas, h = (g.ny - 1) * g.pas;
  const double lacs[3][3] = {{0.3 * w, 0.6 * h, 2000.0}, {0.7 * w, 0.7 * h, 1200.0}, {0.5 * w, 0.25 * h, 800.0}};
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const double x = i * g.pas, y = j * g.pas;
      bool trou = x > w - 3000.0 && y < 2000.0;
      for (const auto& l : lacs) trou = trou || std::hypot(x - l[0], y - l[1]) < l[2];
      if (trou) g.z[static_cast<size_t>(j) * static_cast<size_t>(g.nx) + static_cast<size_t>(i)] = std::nan("");
    }
}

// The nodes as "X Y Z" lines (3 decimals), row after row from the south, or in an order drawn
// at random (seed `melange`, 0: none); nodes without a height are left out. False when the file
// cannot be written whole.
inline bool ecrireGrilleXyz(const std::string& chemin, const grilleHauteurs& g, unsigned melange = 0) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (f == nullptr) return false;
  std::vector<size_t> ordre(g.z.size());
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  if (melange != 0) std::shuffle(ordre.begin(), ordre.end(), std::mt19937_64(melange));
  bool ok = true;
  for (size_t k : ordre) {
    const int i = static_cast<int>(k % static_cast<size_t>(g.nx)), j = static_cast<int>(k / static_cast<size_t>(g.nx));
    if (std::isnan(g.at(i, j))) continue;
    ok = std::fprintf(f, "%.3f %.3f %.3f\n", g.x0 + i * g.pas, g.y0 + j * g.pas, g.at(i, j)) > 0 && ok;
  }
  return std::fclose(f) == 0 && ok;
}

// The same nodes as an ASCII raster grid: each node the centre of its cell.
inline bool ecrireGrilleAsc(const std::string& chemin, const grilleHauteurs& g) {
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.3f\nyllcorner %.3f\ncellsize %.3f\n", g.nx, g.ny,
                         g.x0 - g.pas / 2, g.y0 - g.pas / 2, g.pas) > 0;
  constexpr double kSansDonnee = -9999.0;
  if (std::any_of(g.z.begin(), g.z.end(), [](double v) { return std::isnan(v); }))
    ok = std::fprintf(f, "NODATA_value %.0f\n", kSansDonnee) > 0 && ok;
  for (int j = g.ny - 1; j >= 0; --j) {
    for (int i = 0; i < g.nx; ++i) {
      const double v = std::isnan(g.at(i, j)) ? kSansDonnee : g.at(i, j);
      ok = std::fprintf(f, i == 0 ? "%.3f" : " %.3f", v) > 0 && ok;
    }
    ok = std::fputc('\n', f) != EOF && ok;
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace zrbench
