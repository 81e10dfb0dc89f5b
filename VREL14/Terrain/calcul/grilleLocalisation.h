// A uniform grid of starting triangles over a TIN, so that locating a point anywhere on a large
// model costs a few steps of the kernel's walk instead of a walk across the model from the last
// point found.
//
// Each cell of the grid holds a triangle near it (one whose centre lies in the cell, else the
// nearest cell's), from which the kernel's location (mntTriangles::localiserTriangle, its
// fallbacks included) starts; a cell that no triangle's box, widened by far more than toleranceMnt,
// meets holds none: no triangle holds a point there nor lies within toleranceMnt of it, so the
// location would give -1 and is not run. Results are those of the location alone.
//
// The grid reads the network only when it is made: it belongs to one state of the network. A
// model keeps its grid with its fingerprint (modeleTerrain::grille) and makes it again once the
// fingerprint changes (editing, triangulating again, loading).
#pragma once

#include <cstdint>
#include <vector>

#include "mntTriangles.h"

class grilleLocalisation {
 public:
  // The grid of the network as it is (one cell for about two triangles); a network without
  // triangles, or with a link or a coordinate the grid cannot use, gives a grid that starts
  // nothing (every location runs as the kernel's alone).
  explicit grilleLocalisation(const mntTriangles& tin);

  // What the grid says of the point (x, y): a triangle to start from (>= 0), kHors when no
  // triangle can hold the point nor lie within toleranceMnt of it, kSansDepart when it knows none.
  static constexpr int kHors = -2;
  static constexpr int kSansDepart = -1;
  int depart(double x, double y) const;

  // mntTriangles::localiserTriangle and calculerAltitude of the same network, started from the
  // grid: the same triangle found or none, `repere` receiving it.
  int localiserTriangle(const mntTriangles& tin, const double* p, repereLocalisation& repere) const;
  int calculerAltitude(const mntTriangles& tin, double* p, repereLocalisation& repere) const;

  int nbCellules() const { return nx_ * ny_; }

 private:
  int colonne(double x) const;
  int rangee(double y) const;
  // The triangles' boxes, the cells they meet and the starts; false when the network cannot be
  // used (the grid then starts nothing).
  bool construire(const mntTriangles& tin);

  int nx_ = 0, ny_ = 0;
  double x0_ = 0.0, y0_ = 0.0, x1_ = 0.0, y1_ = 0.0;
  double invX_ = 0.0, invY_ = 0.0;
  std::vector<int32_t> departs_;  // per cell, row after row: a triangle, or kHors
};
