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

#include "terrainReel.h"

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
