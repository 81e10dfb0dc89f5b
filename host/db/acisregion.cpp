// The area of a planar region from its modeller records, with the checks that the body holds
// together before any number is given.
//
// The fields read (after each record's header fields, see modelerdata.cpp):
//   body   lump wire transform            lump   next shell body
//   shell  next subshell face wire lump   face   next loop shell subshell surface
//   loop   next coedge face               coedge next prev partner edge sense loop
//   edge   start [param] end [param] coedge curve sense   (params from version 500)
//   vertex edge ... point (its last pointer)             point  x y z
//   straight-curve root(3) direction(3)   ellipse-curve  centre(3) normal(3) major axis(3) ratio
//   plane-surface  root(3) normal(3)
//   transform      a11 .. a33 tx ty tz scale   (row vectors: p' = scale * p A + t)
#include "db/acisregion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "db/loopgeometry.h"
#include "db/modelerdata.h"

namespace zr::db {

std::string decodeModelerText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (char c : stored) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u == ' ' || u < 0x21 || u > 0x7E ? c : static_cast<char>(159 - u));
  }
  return out;
}

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

constexpr double kTour = 2.0 * std::numbers::pi;
// Pairs of loop sides tested for crossings, and points of a face's loops, before a region is
// said too complex to check.
constexpr size_t kCrossingBudget = 400'000'000;
constexpr size_t kMaxPoints = 16'000'000;
constexpr const char* kTooComplex = "région trop complexe pour en vérifier les contours";

// The body's placement: p' = scale * (p A) + t, vectors without t.
struct Placement {
  double a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec t;
  double scale = 1.0;
  Vec vector(Vec v) const {
    Vec r{v.x * a[0][0] + v.y * a[1][0] + v.z * a[2][0], v.x * a[0][1] + v.y * a[1][1] + v.z * a[2][1],
          v.x * a[0][2] + v.y * a[1][2] + v.z * a[2][2]};
    return r * scale;
  }
  Vec point(Vec p) const { return vector(p) + t; }
};

// An ellipse placed: p(t) = c + M cos t + m sin t. A stretching placement leaves M and m
// unequal or oblique: the parameter of a point solves d = M cos t + m sin t in their plane.
struct Ellipse {
  Vec c, major, minor;
  Vec at(double t) const { return c + major * std::cos(t) + minor * std::sin(t); }
  // The Gram determinant of the axes: zero when they do not span a plane.
  double gram() const { return dot(major, major) * dot(minor, minor) - dot(major, minor) * dot(major, minor); }
  double param(Vec p) const {
    const Vec d = p - c;
    const double mm = dot(major, major), nn = dot(minor, minor), mn = dot(major, minor);
    const double dm = dot(d, major), dn = dot(d, minor);
    const double g = gram();
    return std::atan2((mm * dn - mn * dm) / g, (nn * dm - mn * dn) / g);
  }
};

// The modeller's resolution as a body's header gives it, bounded: beyond this, points far apart
// would be taken as one and gaps as closed.
constexpr double kMaxResolution = 1e-4;

class AreaReader {
 public:
  explicit AreaReader(const ModelerData& data) : d_(data), visited_(data.recordCount(), false) {}

  RegionArea area() {
    RegionArea result;
    if (d_.failed()) {
      result.why = d_.error();
      result.damaged = d_.damaged();
      return result;
    }
    double total = 0.0;
    bool anyBody = false;
    for (size_t i = 0; i < d_.recordCount() && error_.empty(); ++i) {
      if (d_.typeName(i) != "body") continue;
      anyBody = true;
      total += bodyArea(i);
    }
    checkFacesApart();
    if (!anyBody && error_.empty()) fail("aucun corps dans les données du modeleur");
    if (!error_.empty() || !std::isfinite(total)) {
      result.why = error_.empty() ? "surface non finie" : error_;
      result.damaged = damaged_ || error_.empty();
      return result;
    }
    result.ok = true;
    result.area = total;
    return result;
  }

 private:
  const ModelerData& d_;
  std::vector<bool> visited_;
  std::string error_;
  bool damaged_ = false;
  double tolerance_ = 0.0;  // of the body being read, placed
  Vec origin_;              // the point of the face areas are measured from
  bool originSet_ = false;

  void fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  void damaged(size_t index) {
    if (error_.empty()) damaged_ = true;
    fail("données du modeleur endommagées (enregistrement " + std::to_string(index) + ")");
  }
  void inconsistent(size_t index, const char* what) {
    if (error_.empty()) damaged_ = true;
    fail(std::string("données du modeleur incohérentes : ") + what + " (enregistrement " + std::to_string(index) +
         ")");
  }
  // Each piece of topology belongs to one owner: reached a second time, the data is not a body.
  bool visit(long index) {
    if (visited_[static_cast<size_t>(index)]) {
      inconsistent(static_cast<size_t>(index), "enregistrement atteint deux fois");
      return false;
    }
    visited_[static_cast<size_t>(index)] = true;
    return true;
  }
  // Field f of `index` must point back to `owner`.
  bool pointsBack(long index, size_t f, long owner) {
    if (pointer(index, f).value_or(-2) == owner) return true;
    inconsistent(static_cast<size_t>(index), "l'enregistrement ne renvoie pas à celui qui le désigne");
    return false;
  }

  // Field f of record `index` as a pointer; -1 for none, nullopt when it is not one.
  std::optional<long> pointer(long index, size_t f) const {
    const auto i = static_cast<size_t>(index);
    if (f >= d_.fieldCount(i) || d_.kind(i, f) != ModelerData::Kind::Pointer) return std::nullopt;
    const double v = d_.value(i, f);
    if (v < -1 || v >= static_cast<double>(d_.recordCount())) return std::nullopt;
    return static_cast<long>(v);
  }
  // Curves are of many kinds ("straight-curve", "ellipse-curve" ...); other types are exact.
  bool isA(long index, std::string_view type) const {
    const std::string& t = d_.typeName(static_cast<size_t>(index));
    if (type == "curve") return t.size() > 6 && t.ends_with("-curve");
    return t == type;
  }
  // A pointer that must lead to a record of `type` (or to none when `optional`).
  long link(long index, size_t f, const char* type, bool optional = false) {
    auto p = pointer(index, f);
    if (!p || (*p == -1 && !optional) || (*p >= 0 && !isA(*p, type))) {
      damaged(static_cast<size_t>(index));
      return -1;
    }
    return *p;
  }
  double number(long index, size_t f) {
    const auto i = static_cast<size_t>(index);
    if (f >= d_.fieldCount(i) || d_.kind(i, f) != ModelerData::Kind::Number) {
      damaged(i);
      return 0.0;
    }
    return d_.value(i, f);
  }
  Vec vec(long index, size_t f) { return {number(index, f), number(index, f + 1), number(index, f + 2)}; }
  bool reversed(long index, size_t f) const {
    const auto i = static_cast<size_t>(index);
    return f < d_.fieldCount(i) && d_.kind(i, f) == ModelerData::Kind::Logical && d_.value(i, f) != 0.0;
  }

  Placement placement(long transform) {
    Placement p;
    if (transform < 0) return p;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.a[r][c] = number(transform, static_cast<size_t>(3 * r + c));
    p.t = vec(transform, 9);
    p.scale = number(transform, 12);
    if (error_.empty() && !(std::fabs(p.scale) > 0.0)) damaged(static_cast<size_t>(transform));
    return p;
  }

  double bodyArea(long body) {
    if (!visit(body)) return 0.0;
    const Placement place = placement(link(body, 2, "transform", true));
    // Points agree with their curves within ten times the modeller's resolution, placed.
    tolerance_ = 10.0 * std::min(d_.resabs(), kMaxResolution) * std::fabs(place.scale);
    double total = 0.0;
    for (long lump = link(body, 0, "lump", true); lump >= 0 && error_.empty(); lump = link(lump, 0, "lump", true)) {
      if (!visit(lump) || !pointsBack(lump, 2, body)) return 0.0;
      for (long shell = link(lump, 1, "shell", true); shell >= 0 && error_.empty();
           shell = link(shell, 0, "shell", true)) {
        if (!visit(shell) || !pointsBack(shell, 4, lump)) return 0.0;
        if (pointer(shell, 1).value_or(-1) >= 0) return fail("région à sous-coques non prise en charge"), 0.0;
        for (long face = link(shell, 2, "face", true); face >= 0 && error_.empty();
             face = link(face, 0, "face", true)) {
          if (!visit(face) || !pointsBack(face, 2, shell)) return 0.0;
          total += faceArea(face, place);
        }
      }
    }
    return total;
  }

  // The face's loops, walked: each loop's area vector (twice the area: the integral of p x dp)
  // and its sides as points in space.
  struct Loops {
    std::vector<long> ids;
    std::vector<Vec> areas;
    std::vector<Vec> points;
    std::vector<uint32_t> starts;
  };

  double faceArea(long face, const Placement& place) {
    Loops loops;
    originSet_ = false;
    for (long loop = link(face, 1, "loop", true); loop >= 0 && error_.empty(); loop = link(loop, 0, "loop", true)) {
      if (!visit(loop) || !pointsBack(loop, 2, face)) return 0.0;
      loops.ids.push_back(loop);
      loops.starts.push_back(static_cast<uint32_t>(loops.points.size()));
      loops.areas.push_back(walkLoop(loop, place, &loops.points));
    }
    if (!error_.empty()) return 0.0;
    if (loops.ids.empty()) return inconsistent(static_cast<size_t>(face), "face sans contour"), 0.0;
    return planarArea(face, place, loops);
  }

  Vec vertexPoint(long vertex, const Placement& place) {
    // The point is the vertex's last pointer (a use count may stand between in some versions).
    for (size_t f = d_.fieldCount(static_cast<size_t>(vertex)); f-- > 1;) {
      auto p = pointer(vertex, f);
      if (p && *p >= 0 && isA(*p, "point")) return place.point(vec(*p, 0));
    }
    damaged(static_cast<size_t>(vertex));
    return {};
  }

  Vec walkLoop(long loop, const Placement& place, std::vector<Vec>* points) {
    Vec sum;
    const long start = link(loop, 1, "coedge");
    long coedge = start;
    long previousEnd = -1;
    Vec previousEndPoint;
    const size_t first = points->size();
    while (coedge >= 0 && error_.empty()) {
      if (!visit(coedge) || !pointsBack(coedge, 5, loop)) break;
      long startVertex = -1, endVertex = -1;
      sum = sum + coedgeIntegral(coedge, place, points, &startVertex, &endVertex);
      if (!error_.empty()) break;
      // Each coedge starts where the one before it ends.
      if (previousEnd >= 0 && startVertex != previousEnd &&
          !(norm(vertexPoint(startVertex, place) - previousEndPoint) <= tolerance_))
        return inconsistent(static_cast<size_t>(coedge), "contour ouvert"), Vec{};
      previousEnd = endVertex;
      previousEndPoint = vertexPoint(endVertex, place);
      const long next = link(coedge, 0, "coedge");
      if (next < 0) break;
      if (!pointsBack(next, 1, coedge)) break;
      if (next == start) {
        const long first = startOf(start);
        if (first < 0) break;
        if (endVertex != first && !(norm(vertexPoint(first, place) - previousEndPoint) <= tolerance_))
          return inconsistent(static_cast<size_t>(start), "contour ouvert"), Vec{};
        break;
      }
      if (points->size() > kMaxPoints) return fail(kTooComplex), Vec{};
      coedge = next;
    }
    // Points repeated one after the other (a side of no length) are dropped.
    auto& p = *points;
    size_t kept = first;
    for (size_t i = first; i < p.size(); ++i)
      if (kept == first || p[i].x != p[kept - 1].x || p[i].y != p[kept - 1].y || p[i].z != p[kept - 1].z)
        p[kept++] = p[i];
    while (kept > first + 1 && p[kept - 1].x == p[first].x && p[kept - 1].y == p[first].y && p[kept - 1].z == p[first].z)
      --kept;
    p.resize(kept);
    return sum * 0.5;
  }

  // The vertex a coedge starts from.
  long startOf(long coedge) {
    const long edge = link(coedge, 3, "edge");
    if (edge < 0) return -1;
    const bool params = d_.version() >= 500;
    return link(edge, reversed(coedge, 4) ? (params ? 2 : 1) : 0, "vertex");
  }

  // The integral of p x dp along the coedge, in its direction; its points (start, then those
  // inside an arc) are appended to `points`.
  Vec coedgeIntegral(long coedge, const Placement& place, std::vector<Vec>* points, long* from, long* to) {
    const long edge = link(coedge, 3, "edge");
    if (edge < 0) return {};
    const bool coedgeReversed = reversed(coedge, 4);
    const bool params = d_.version() >= 500;
    const long startVertex = link(edge, 0, "vertex");
    const long endVertex = link(edge, params ? 2 : 1, "vertex");
    const long curve = link(edge, params ? 5 : 3, "curve");
    const bool edgeReversed = reversed(edge, params ? 6 : 4);
    if (!error_.empty()) return {};
    // The edge's coedge is one whose edge it is; each vertex's edge is one that ends at it.
    const long edgeCoedge = link(edge, params ? 4 : 2, "coedge");
    if (edgeCoedge < 0 || !pointsBack(edgeCoedge, 3, edge)) return {};
    for (long v : {startVertex, endVertex}) {
      const long vertexEdge = link(v, 0, "edge");
      if (vertexEdge < 0) return {};
      if (vertexEdge != edge && link(vertexEdge, 0, "vertex") != v && link(vertexEdge, params ? 2 : 1, "vertex") != v)
        return inconsistent(static_cast<size_t>(v), "le sommet ne renvoie pas à un bord qu'il termine"), Vec{};
    }
    *from = coedgeReversed ? endVertex : startVertex;
    *to = coedgeReversed ? startVertex : endVertex;
    const Vec a = vertexPoint(startVertex, place);
    const Vec b = vertexPoint(endVertex, place);
    if (!error_.empty()) return {};
    // Areas are measured from a point of the face: far from the drawing's origin (map
    // coordinates), products of absolute coordinates would cancel out to noise.
    if (!originSet_) {
      origin_ = a;
      originSet_ = true;
    }
    Vec integral;
    const std::string& kind = d_.typeName(static_cast<size_t>(curve));
    if (kind == "straight-curve") {
      const Vec root = place.point(vec(curve, 0));
      const Vec dir = place.vector(vec(curve, 3));
      if (!error_.empty() || !(norm(dir) > 0.0)) return damaged(static_cast<size_t>(curve)), Vec{};
      for (Vec p : {a, b})
        if (!(norm(cross(p - root, dir)) / norm(dir) <= tolerance_))
          return inconsistent(static_cast<size_t>(edge), "sommet hors de la droite de son bord"), Vec{};
      integral = cross(a - origin_, b - origin_);
      points->push_back(coedgeReversed ? b : a);
    } else if (kind == "ellipse-curve") {
      integral = ellipseIntegral(curve, edge, place, a, b, startVertex == endVertex, edgeReversed, coedgeReversed,
                                 points);
    } else {
      fail("bord de type « " + kind + " » non pris en charge (lignes, arcs, cercles et ellipses seulement)");
      return {};
    }
    return coedgeReversed ? integral * -1.0 : integral;
  }

  // p(t) = c + M cos t + m sin t, m = ratio (n x M) in the body's own coordinates, both then
  // placed (a mirroring placement turns m with the rest): the integral of (p - o) x dp from t0
  // to t1 is (c - o) x (p(t1) - p(t0)) + (M x m)(t1 - t0).
  Vec ellipseIntegral(long curve, long edge, const Placement& place, Vec a, Vec b, bool closed, bool edgeReversed,
                      bool coedgeReversed, std::vector<Vec>* points) {
    Ellipse e;
    const Vec n = vec(curve, 3);
    const Vec major = vec(curve, 6);
    const double ratio = number(curve, 9);
    const double nn = norm(n);
    if (!error_.empty() || !(nn > 0.0) || !(norm(major) > 0.0) || !(ratio > 0.0))
      return damaged(static_cast<size_t>(curve)), Vec{};
    e.c = place.point(vec(curve, 0));
    e.major = place.vector(major);
    e.minor = place.vector(cross(n * (1.0 / nn), major) * ratio);
    if (!(e.gram() > 0.0) || !std::isfinite(e.gram())) return damaged(static_cast<size_t>(curve)), Vec{};
    const double t0 = e.param(a), t1 = e.param(b);
    for (auto [p, t] : {std::pair{a, t0}, std::pair{b, t1}})
      if (!(norm(p - e.at(t)) <= tolerance_))
        return inconsistent(static_cast<size_t>(edge), "sommet hors de l'ellipse de son bord"), Vec{};
    double sweep = kTour;
    if (!closed) {
      sweep = std::fmod((edgeReversed ? t0 - t1 : t1 - t0) + 2.0 * kTour, kTour);
      if (sweep == 0.0) sweep = kTour;
    }
    if (!std::isfinite(sweep)) return damaged(static_cast<size_t>(curve)), Vec{};
    if (edgeReversed) sweep = -sweep;
    // Points along the arc for the loop checks: a side per 1/64 turn at most, two at least.
    const int sides = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / kTour * 64.0)), 2, 64);
    for (int k = 0; k < sides; ++k) {
      const double s = coedgeReversed ? 1.0 - static_cast<double>(k) / sides : static_cast<double>(k) / sides;
      points->push_back(k == 0 ? (coedgeReversed ? b : a) : e.at(t0 + sweep * s));
    }
    return cross(e.c - origin_, b - a) + cross(e.major, e.minor) * sweep;
  }

  // The face's area once its loops are known to lie in its plane, not to meet, and to be an
  // outer loop with holes inside it turning the other way.
  double planarArea(long face, const Placement& place, const Loops& loops) {
    // The plane: the first face's surface when it is a plane, else its largest loop's; every
    // face lies in it.
    size_t outer = 0;
    for (size_t k = 1; k < loops.areas.size(); ++k)
      if (norm(loops.areas[k]) > norm(loops.areas[outer])) outer = k;
    if (!plane_.set) {
      Vec n;
      const long surface = pointer(face, 4).value_or(-1);
      if (surface >= 0 && isA(surface, "plane-surface")) n = place.vector(vec(surface, 3));
      if (!(norm(n) > 0.0)) n = loops.areas[outer];
      if (!error_.empty()) return 0.0;
      if (!(norm(n) > 0.0)) return inconsistent(static_cast<size_t>(face), "face sans plan"), 0.0;
      plane_.n = n * (1.0 / norm(n));
      plane_.origin = loops.points.empty() ? Vec{} : loops.points.front();
      const Vec helper = std::fabs(plane_.n.x) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
      plane_.u = cross(plane_.n, helper);
      plane_.u = plane_.u * (1.0 / norm(plane_.u));
      plane_.v = cross(plane_.n, plane_.u);
      plane_.set = true;
    }
    const Vec n = plane_.n;
    for (const Vec& p : loops.points)
      if (!(std::fabs(dot(p - plane_.origin, n)) <= tolerance_ + 1e-12 * norm(p - plane_.origin)))
        return inconsistent(static_cast<size_t>(face), "contour hors du plan de la région"), 0.0;
    // The face's loops as rings of the region's plane.
    const size_t first = rings_.count(), base = rings_.points.size();
    for (uint32_t start : loops.starts) rings_.starts.push_back(static_cast<uint32_t>(base + start));
    for (const Vec& p : loops.points)
      rings_.points.push_back({dot(p - plane_.origin, plane_.u), dot(p - plane_.origin, plane_.v)});
    const size_t end = rings_.count();
    size_t ring = 0;
    switch (findCrossing(rings_, first, end, kCrossingBudget, &ring)) {
      case Crossing::Found:
        return inconsistent(static_cast<size_t>(loops.ids[ring - first]), "contours qui se coupent ou se touchent"),
               0.0;
      case Crossing::TooComplex:
        return fail(kTooComplex), 0.0;
      case Crossing::None:
        break;
    }
    // Signed areas about the plane's normal: the outer loop's sign, the holes' the other.
    std::vector<double> signedArea(loops.areas.size());
    for (size_t k = 0; k < loops.areas.size(); ++k) signedArea[k] = dot(loops.areas[k], n);
    if (!(std::fabs(signedArea[outer]) > 0.0))
      return inconsistent(static_cast<size_t>(loops.ids[outer]), "contour sans surface"), 0.0;
    double area = std::fabs(signedArea[outer]);
    const size_t outerSides = rings_.end(first + outer) - rings_.begin(first + outer);
    if (outerSides > 0 && loops.areas.size() - 1 > kCrossingBudget / outerSides) return fail(kTooComplex), 0.0;
    for (size_t k = 0; k < loops.areas.size(); ++k) {
      if (k == outer) continue;
      const auto id = static_cast<size_t>(loops.ids[k]);
      if (signedArea[k] * signedArea[outer] >= 0.0) return inconsistent(id, "trou tourné comme le contour extérieur"), 0.0;
      if (rings_.begin(first + k) == rings_.end(first + k)) return inconsistent(id, "contour sans surface"), 0.0;
      const Point2 inside = rings_.points[rings_.begin(first + k)];
      if (!insideRing(rings_, first + outer, inside))
        return inconsistent(id, "trou hors du contour extérieur de sa face"), 0.0;
      area -= std::fabs(signedArea[k]);
    }
    // The loops do not meet, so a hole lies in another when one of its points does.
    size_t nested = 0;
    switch (findNested(rings_, first, end, first + outer, kCrossingBudget, &nested)) {
      case Crossing::Found:
        return inconsistent(static_cast<size_t>(loops.ids[nested - first]), "trou dans un autre trou"), 0.0;
      case Crossing::TooComplex:
        return fail(kTooComplex), 0.0;
      case Crossing::None:
        break;
    }
    faces_.push_back({face, first, end, first + outer});
    return area;
  }

  // Faces of the region apart from each other: no sides meeting, none inside another's area.
  void checkFacesApart() {
    if (faces_.size() < 2 || !error_.empty()) return;
    size_t ring = 0;
    switch (findCrossing(rings_, 0, rings_.count(), kCrossingBudget, &ring)) {
      case Crossing::Found:
        for (const FaceRings& f : faces_)
          if (ring >= f.first && ring < f.end)
            return inconsistent(static_cast<size_t>(f.id), "faces qui se coupent ou se touchent");
        return;
      case Crossing::TooComplex:
        return fail(kTooComplex);
      case Crossing::None:
        break;
    }
    // Boxes of the outer loops first: most faces lie far from each other.
    struct Box {
      double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const FaceRings& f : faces_) {
      Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
      for (size_t i = rings_.begin(f.outer); i < rings_.end(f.outer); ++i) {
        const Point2 p = rings_.points[i];
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
      }
      boxes.push_back(b);
    }
    for (const FaceRings& f : faces_) {
      const Point2 p = rings_.points[rings_.begin(f.outer)];
      for (size_t g = 0; g < faces_.size(); ++g) {
        const FaceRings& other = faces_[g];
        const Box& b = boxes[g];
        if (&other == &f || p.x < b.x0 || p.x > b.x1 || p.y < b.y0 || p.y > b.y1) continue;
        if (!insideRing(rings_, other.outer, p)) continue;
        bool inHole = false;
        for (size_t k = other.first; k < other.end && !inHole; ++k)
          inHole = k != other.outer && insideRing(rings_, k, p);
        if (!inHole) return inconsistent(static_cast<size_t>(f.id), "faces qui se recouvrent");
      }
    }
  }

  // The region's plane, its faces' loops as rings of that plane, and which rings each face has.
  struct Plane {
    bool set = false;
    Vec n, u, v, origin;
  };
  struct FaceRings {
    long id;
    size_t first, end, outer;
  };
  Plane plane_;
  Rings rings_;
  std::vector<FaceRings> faces_;
};

}  // namespace

RegionArea regionArea(const ModelerData& data) { return AreaReader(data).area(); }

RegionArea regionAreaFromSat(const std::vector<std::string>& lines) {
  SatTextReader reader;
  for (const std::string& line : lines) reader.piece(line, true);
  const ModelerData data = reader.finish();
  return regionArea(data);
}

RegionArea regionAreaFromSab(const uint8_t* bytes, size_t size) {
  const ModelerData data = readSab(bytes, size);
  return regionArea(data);
}

}  // namespace zr::db
