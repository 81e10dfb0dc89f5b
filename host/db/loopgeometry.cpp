// Sides of planar loops: meeting sides by a sweep in x, points inside a ring by crossings.
#include "db/loopgeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zr::db {

namespace {

int orient(Point2 a, Point2 b, Point2 c) {
  const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return (v > 0) - (v < 0);
}

// p, collinear with a b, lies between them.
bool between(Point2 a, Point2 b, Point2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool meet(Point2 a0, Point2 a1, Point2 b0, Point2 b1) {
  const int o1 = orient(a0, a1, b0), o2 = orient(a0, a1, b1);
  const int o3 = orient(b0, b1, a0), o4 = orient(b0, b1, a1);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && between(a0, a1, b0)) || (o2 == 0 && between(a0, a1, b1)) || (o3 == 0 && between(b0, b1, a0)) ||
         (o4 == 0 && between(b0, b1, a1));
}

// Side a0 -> p followed by side p -> b1: they fold back when b1 goes back along the first.
bool foldsBack(Point2 a0, Point2 p, Point2 b1) {
  return orient(a0, p, b1) == 0 && (a0.x - p.x) * (b1.x - p.x) + (a0.y - p.y) * (b1.y - p.y) > 0;
}

struct Side {
  uint32_t ring;
  uint32_t from;  // index of its first point; the second is the next of the ring
};

}  // namespace

Crossing findCrossing(const Rings& rings, size_t first, size_t end, size_t budget, size_t* ring) {
  const std::vector<Point2>& p = rings.points;
  if (first >= end) return Crossing::None;
  const size_t base = rings.begin(first), count = rings.end(end - 1) - base;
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
  const bool alongY = along[1] * (hi[0] - lo[0]) < along[0] * (hi[1] - lo[1]);
  auto key = [alongY](Point2 q) { return alongY ? q.y : q.x; };
  auto across = [alongY](Point2 q) { return alongY ? q.x : q.y; };
  auto minKey = [&](uint32_t i) { return std::min(key(p[i]), key(p[next(i)])); };
  auto maxKey = [&](uint32_t i) { return std::max(key(p[i]), key(p[next(i)])); };
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), static_cast<uint32_t>(base));
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return minKey(a) < minKey(b); });
  std::vector<uint32_t> active;
  size_t visits = 0;
  for (uint32_t s : order) {
    const Point2 s0 = p[s], s1 = p[next(s)];
    const double from = minKey(s);
    const double sMin = std::min(across(s0), across(s1)), sMax = std::max(across(s0), across(s1));
    size_t kept = 0;
    for (uint32_t a : active) {
      if (++visits > budget) return Crossing::TooComplex;
      if (maxKey(a) < from) continue;
      active[kept++] = a;
      const Point2 a0 = p[a], a1 = p[next(a)];
      if (std::max(across(a0), across(a1)) < sMin || std::min(across(a0), across(a1)) > sMax) continue;
      bool hit = false;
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

}  // namespace zr::db
