// grilleTriangles: a uniform grid over the triangles of a TIN, for finding the triangles a
// given triangle may overlap without walking the network (which holes and concave outlines
// would interrupt).
//
// Each triangle is filed in the cells it touches, found row by row from the triangle's extent
// within the row (not its bounding box), so a long thin triangle crossing the model fills a line
// of cells rather than a square. Cells are widened by a small margin: a candidate may not
// overlap, but no overlapping triangle is missed.
#pragma once

#include <cstdint>
#include <vector>

class mntTriangles;

class grilleTriangles {
 public:
  // Files every triangle of `tin` (about one cell per triangle over the vertices' box).
  explicit grilleTriangles(const mntTriangles& tin);

  // Appends to `candidats` each triangle filed in a cell that the triangle (a, b, c) touches,
  // once; `candidats` is emptied first.
  void candidats(const double* a, const double* b, const double* c, std::vector<int32_t>& candidats);

 private:
  // The cell columns [debut, fin] the triangle covers in row `ligne`; false when none.
  bool colonnesDansLigne(const double* const sommets[3], int ligne, int* debut, int* fin) const;
  // Calls f(cell) for every cell the triangle touches.
  template <typename F>
  void pourChaqueCellule(const double* const sommets[3], F f) const;

  double x0_ = 0.0, y0_ = 0.0, cote_ = 1.0, marge_ = 0.0;
  int nx_ = 0, ny_ = 0;
  std::vector<int64_t> debutCellule_;  // nx * ny + 1 offsets into triangles_
  std::vector<int32_t> triangles_;
  std::vector<int32_t> marque_;  // per triangle: the query that listed it last
  int32_t requete_ = 0;
};
