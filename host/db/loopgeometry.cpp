// Sides of planar loops: meeting sides by a sweep in x, points inside a ring by crossings.
#include "db/loopgeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zr::db {

namespace {

// Sign of the cross product: +1 when c lies left of a->b, -1 when right, 0 when collinear, with no
// tolerance; a=(0,0), b=(1,0), c=(0,1) gives v=1, so 1.
int orient(Point2 a, Point2 b, Point2 c) {
  const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return (v > 0) - (v < 0);
}

// p, collinear with a b, lies between them.
bool between(Point2 a, Point2 b, Point2 p) {
  // Only a box test, so it is meaningful only after the caller has found p collinear with a and b.
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Crossing when each side's ends lie strictly on opposite sides of the other; touching when an end
// is collinear with and within the other side. A shared endpoint therefore always counts, which is
// why findCrossing treats consecutive sides apart.
bool meet(Point2 a0, Point2 a1, Point2 b0, Point2 b1) {
  const int o1 = orient(a0, a1, b0), o2 = orient(a0, a1, b1);
  const int o3 = orient(b0, b1, a0), o4 = orient(b0, b1, a1);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && between(a0, a1, b0)) || (o2 == 0 && between(a0, a1, b1)) || (o3 == 0 && between(b0, b1, a0)) ||
         (o4 == 0 && between(b0, b1, a1));
}

// Side a0 -> p followed by side p -> b1: they fold back when b1 goes back along the first.
bool foldsBack(Point2 a0, Point2 p, Point2 b1) {
  // A positive dot product puts a0 and b1 on the same side of p: a0=(0,0), p=(2,0), b1=(1,0) gives
  // (-2)(-1)=2, folding back; b1=(3,0) gives -2, a straight continuation.
  return orient(a0, p, b1) == 0 && (a0.x - p.x) * (b1.x - p.x) + (a0.y - p.y) * (b1.y - p.y) > 0;
}

struct Side {
  uint32_t ring;
  uint32_t from;  // index of its first point; the second is the next of the ring
};

}  // namespace

// A side is named by the index of its first point in rings.points; the rings of a range are
// contiguous there, so one offset from base covers them all.
Crossing findCrossing(const Rings& rings, size_t first, size_t end, size_t budget, size_t* ring) {
  const std::vector<Point2>& p = rings.points;
  if (first >= end) return Crossing::None;
  const size_t base = rings.begin(first), count = rings.end(end - 1) - base;
  // ringOf tells, for each point, its ring, so next can wrap at that ring's end.
  std::vector<uint32_t> ringOf(count);
  for (size_t k = first; k < end; ++k)
    std::fill(ringOf.begin() + static_cast<std::ptrdiff_t>(rings.begin(k) - base),
              ringOf.begin() + static_cast<std::ptrdiff_t>(rings.end(k) - base), static_cast<uint32_t>(k));
  auto ringOfPoint = [&](uint32_t i) { return ringOf[i - base]; };
  auto next = [&](uint32_t i) {
    const size_t k = ringOfPoint(i);
    return i + 1 < rings.end(k) ? i + 1 : static_cast<uint32_t>(rings.begin(k));
  };
  // The sweep runs along the axis the sides stretch least along (relative to the rings' box):
  // fewer sides then overlap the sweep's position.
  double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY}, along[2] = {0, 0};
  for (uint32_t i = static_cast<uint32_t>(base); i < base + count; ++i) {
    const Point2 a = p[i], b = p[next(i)];
    lo[0] = std::min(lo[0], a.x), hi[0] = std::max(hi[0], a.x), along[0] += std::fabs(b.x - a.x);
    lo[1] = std::min(lo[1], a.y), hi[1] = std::max(hi[1], a.y), along[1] += std::fabs(b.y - a.y);
  }
  // Compares along[1]/height with along[0]/width, cross-multiplied so a zero extent never divides;
  // width 10, height 1, along x 20, along y 4 gives 40 < 20 false, so the sweep runs along x.
  const bool alongY = along[1] * (hi[0] - lo[0]) < along[0] * (hi[1] - lo[1]);
  auto key = [alongY](Point2 q) { return alongY ? q.y : q.x; };
  auto across = [alongY](Point2 q) { return alongY ? q.x : q.y; };
  auto minKey = [&](uint32_t i) { return std::min(key(p[i]), key(p[next(i)])); };
  auto maxKey = [&](uint32_t i) { return std::max(key(p[i]), key(p[next(i)])); };
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), static_cast<uint32_t>(base));
  // Sorted by where each side starts on the sweep axis; active then holds earlier sides.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return minKey(a) < minKey(b); });
  std::vector<uint32_t> active;
  size_t visits = 0;
  for (uint32_t s : order) {
    const Point2 s0 = p[s], s1 = p[next(s)];
    const double from = minKey(s);
    const double sMin = std::min(across(s0), across(s1)), sMax = std::max(across(s0), across(s1));
    size_t kept = 0;
    for (uint32_t a : active) {
      // Every look counts, including at sides about to be dropped.
      if (++visits > budget) return Crossing::TooComplex;
      // Later sides start no earlier than this one, so a side ending before `from` can meet none
      // of them; it is dropped by compacting active in place through kept.
      if (maxKey(a) < from) continue;
      active[kept++] = a;
      const Point2 a0 = p[a], a1 = p[next(a)];
      if (std::max(across(a0), across(a1)) < sMin || std::min(across(a0), across(a1)) > sMax) continue;
      bool hit = false;
      // Consecutive sides always share a point, so they are tested only for folding back; a
      // two-point ring retraces its own side and always counts.
      if (next(a) == s && next(s) == a) hit = true;  // a ring of two sides, there and back
      else if (next(a) == s) hit = foldsBack(a0, a1, s1);
      else if (next(s) == a) hit = foldsBack(s0, s1, a1);
      else hit = meet(a0, a1, s0, s1);
      if (hit) {
        *ring = ringOfPoint(s);
        return Crossing::Found;
      }
    }
    active.resize(kept);
    active.push_back(s);
  }
  return Crossing::None;
}

// Even-odd test along a ray towards +x; the half-open straddle test counts a vertex level with q
// once and never divides by a zero height. Square (0,0),(2,0),(2,2),(0,2) with q=(1,1): only the
// side at x=2 lies right of q, so inside.
bool insideRing(const Rings& rings, size_t k, Point2 q) {
  const std::vector<Point2>& p = rings.points;
  bool inside = false;
  const size_t b = rings.begin(k), e = rings.end(k);
  for (size_t i = b, j = e - 1; i < e; j = i++) {
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  }
  return inside;
}

// Rings that do not meet nest exactly when one point of one lies inside the other, so one point
// per ring is tried.
Crossing findNested(const Rings& rings, size_t first, size_t end, size_t skip, size_t budget, size_t* ring) {
  struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(Point2 p) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool holds(Point2 p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
  };
  // tried[t] gives the ring index of compact index t, which boxes and members use.
  std::vector<size_t> tried;  // the rings taken part: not `skip`, not empty
  std::vector<Box> boxes;
  Box all;
  for (size_t k = first; k < end; ++k) {
    if (k == skip || rings.begin(k) == rings.end(k)) continue;
    Box b;
    for (size_t i = rings.begin(k); i < rings.end(k); ++i) b.add(rings.points[i]);
    tried.push_back(k);
    boxes.push_back(b);
    all.add({b.x0, b.y0});
    all.add({b.x1, b.y1});
  }
  const size_t count = tried.size();
  if (count < 2) return Crossing::None;
  // About one cell per ring, in the proportions of the rings' extent.
  const double w = all.x1 - all.x0, h = all.y1 - all.y0;
  // Square cells of about the rings' area each: w=100, h=25, four rings give side 25, so 4 by 1
  // cells.
  const double side = std::sqrt(w * h / static_cast<double>(count));
  auto cellsAlong = [side](double length) {
    // A flat extent (side 0) or an infinite ratio gives one cell; at most 4096 per axis.
    const double n = side > 0 && std::isfinite(length / side) ? std::ceil(length / side) : 1.0;
    return static_cast<size_t>(std::clamp(n, 1.0, 4096.0));
  };
  const size_t nx = cellsAlong(w), ny = cellsAlong(h);
  auto cell = [](double v, double from, double length, size_t n) {
    const double c = length > 0 ? (v - from) / length * static_cast<double>(n) : 0.0;
    // Clamped to 0..n-1, so a box edge on the far border lands in the last cell.
    return static_cast<size_t>(std::clamp(c, 0.0, static_cast<double>(n - 1)));
  };
  // Each cell lists the rings whose box covers it: counted, then filled.
  std::vector<size_t> starts(nx * ny + 1, 0);
  std::vector<uint32_t> members;
  size_t looks = 0;
  // Pass 0 counts boxes per cell into starts[c+1]; a prefix sum turns counts into offsets; pass 1
  // fills members using at as cursors. The budget is checked only in pass 0, as pass 1 repeats its
  // work.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<size_t> at;
    if (pass == 1) {
      for (size_t c = 0; c < nx * ny; ++c) starts[c + 1] += starts[c];
      members.resize(starts.back());
      at.assign(starts.begin(), starts.end() - 1);
    }
    for (size_t t = 0; t < count; ++t) {
      const Box& b = boxes[t];
      const size_t c0 = cell(b.x0, all.x0, w, nx), c1 = cell(b.x1, all.x0, w, nx);
      const size_t r0 = cell(b.y0, all.y0, h, ny), r1 = cell(b.y1, all.y0, h, ny);
      if (pass == 0) {
        looks += (c1 - c0 + 1) * (r1 - r0 + 1);
        if (looks > budget) return Crossing::TooComplex;
      }
      for (size_t r = r0; r <= r1; ++r)
        for (size_t c = c0; c <= c1; ++c) {
          if (pass == 0) ++starts[r * nx + c + 1];
          else members[at[r * nx + c]++] = static_cast<uint32_t>(t);
        }
    }
  }
  for (size_t t = 0; t < count; ++t) {
    const Point2 p = rings.points[rings.begin(tried[t])];
    // Any box holding p covers p's cell, so that cell's list alone is enough.
    const size_t c = cell(p.y, all.y0, h, ny) * nx + cell(p.x, all.x0, w, nx);
    for (size_t m = starts[c]; m < starts[c + 1]; ++m) {
      const size_t other = members[m];
      if (other == t || !boxes[other].holds(p)) continue;
      // Each side the crossing test will walk is charged to the budget.
      looks += rings.end(tried[other]) - rings.begin(tried[other]);
      if (looks > budget) return Crossing::TooComplex;
      if (insideRing(rings, tried[other], p)) {
        *ring = tried[t];
        return Crossing::Found;
      }
    }
  }
  return Crossing::None;
}

}  // namespace zr::db
