// Closed loops of a planar face, as rings of 2D points: whether any two of their sides meet
// (other than consecutive sides at their common point), and whether a point lies inside a ring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zr::db {

struct Point2 {
  double x = 0, y = 0;
};

// Rings one after the other in `points`; ring k is points[starts[k]] .. points[starts[k+1]-1]
// (the last ring ends at points.size()), closed from its last point back to its first.
struct Rings {
  std::vector<Point2> points;
  std::vector<uint32_t> starts;
  size_t count() const { return starts.size(); }
  size_t begin(size_t k) const { return starts[k]; }
  size_t end(size_t k) const { return k + 1 < starts.size() ? starts[k + 1] : points.size(); }
};

enum class Crossing { None, Found, TooComplex };

// Whether two sides of rings first .. end-1 touch or cross, or two consecutive sides fold back
// on each other; `ring` receives a ring concerned. Sides are swept along x or y: more than
// `budget` looks at a side met in the sweep gives TooComplex.
Crossing findCrossing(const Rings& rings, size_t first, size_t end, size_t budget, size_t* ring);

// Whether a ring of first .. end-1 other than `skip` lies inside another such ring, for rings
// known not to meet: each ring's first point is tried against the rings whose box holds it,
// the boxes kept in a grid. `ring` receives the ring found inside another; more than `budget`
// looks at boxes and sides gives TooComplex.
Crossing findNested(const Rings& rings, size_t first, size_t end, size_t skip, size_t budget, size_t* ring);

// Whether p lies inside ring k (a point on its sides may fall either way).
bool insideRing(const Rings& rings, size_t k, Point2 p);

}  // namespace zr::db
