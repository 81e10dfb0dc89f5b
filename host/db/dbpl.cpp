// Lightweight polylines: vertices, segments, curve pieces, offsets and filing.
#include "db/dbfiniteinternal.h"
#include "db/dbpl.h"

#include <algorithm>
#include <cmath>

#include "db/dbfinite.h"
#include "db/dbinternal.h"
#include "ge/gearc2d.h"
#include "ge/gearc3d.h"
#include "ge/gecurve.h"
#include "ge/gelinear2d.h"
#include "ge/gelinear3d.h"

ACRX_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, "LWPOLYLINE")

using zr::db::pointOf;
using zr::db::vectorOf;

namespace {
// Below this a segment has no length and a bulge no arc.
constexpr double kTiny = 1e-12;
}  // namespace

// Every vertex's point goes into points_, while bulge and widths go into others_ only once some
// vertex fails plain. The first such vertex sizes others_ to match points_. So in all the code
// here, others_ is either empty or holds one entry per point.
void AcDbPolyline::VertexList::set(size_t i, const Vertex& v) {
  points_[i] = v.pt;
  if (others_.empty() && plain(v)) return;
  if (others_.empty()) others_.resize(points_.size());
  others_[i] = Others{v.bulge, v.startWidth, v.endWidth};
}

void AcDbPolyline::VertexList::insert(size_t i, const Vertex& v) {
  if (i == points_.size()) points_.push_back(v.pt);
  else points_.insert(points_.begin() + std::ptrdiff_t(i), v.pt);
  if (others_.empty() && plain(v)) return;
  // The point is already in points_, so others_ is first grown to the old count and the insert
  // below brings both lists to the same length.
  if (others_.empty()) others_.resize(points_.size() - 1);
  others_.insert(others_.begin() + std::ptrdiff_t(i), Others{v.bulge, v.startWidth, v.endWidth});
}

void AcDbPolyline::VertexList::erase(size_t i) {
  points_.erase(points_.begin() + std::ptrdiff_t(i));
  // With others_ empty there is nothing to keep in step; otherwise both lists lose entry i so they
  // stay the same length.
  if (!others_.empty()) others_.erase(others_.begin() + std::ptrdiff_t(i));
}

void AcDbPolyline::VertexList::clear() {
  points_.clear();
  others_.clear();
}

void AcDbPolyline::VertexList::resize(size_t n) {
  points_.resize(n);
  // Grows or shrinks others_ only when it is in use, which keeps the two lengths equal.
  if (!others_.empty()) others_.resize(n);
}

// An empty others_ gives false at once, without looking at points_.
bool AcDbPolyline::VertexList::anyBulge() const {
  return std::any_of(others_.begin(), others_.end(), [](const Others& o) { return o.bulge != 0.0; });
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth) {
  // index may equal the count, which appends; only indices past the end are refused.
  if (index > vertices_.size()) return Acad::eInvalidIndex;
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(bulge)) return Acad::eInvalidInput;
  Vertex v;
  v.pt = pt;
  v.bulge = bulge;
  // A negative width asks for constantWidth_. For example, addVertexAt(numVerts(), p, 0, -1, -1)
  // appends a vertex whose start and end widths are both the current constant width.
  v.startWidth = startWidth >= 0 ? startWidth : constantWidth_;
  v.endWidth = endWidth >= 0 ? endWidth : constantWidth_;
  vertices_.insert(index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  vertices_.erase(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
  // With reuse false the list is emptied whatever numVerts is; with reuse true it is only ever
  // shortened, never grown.
  if (!reuse) vertices_.clear();
  else if (numVerts < vertices_.size()) vertices_.resize(numVerts);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  pt = vertices_.point(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  // The 2D vertex is lifted to z = elevation_ in the polyline's own plane and mapped to world
  // coordinates through normal_.
  pt = zr::db::ecsToWorld(normal_, AcGePoint3d(vertices_.point(index).x, vertices_.point(index).y, elevation_));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  if (!zr::db::isFinite(pt)) return Acad::eInvalidInput;
  vertices_.setPoint(index, pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  bulge = vertices_.bulge(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  if (!std::isfinite(bulge)) return Acad::eInvalidInput;
  // Goes through set rather than a bulge-only store, so that a first non-zero bulge makes others_
  // exist.
  Vertex v = vertices_[index];
  v.bulge = bulge;
  vertices_.set(index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  const Vertex v = vertices_[index];
  startWidth = v.startWidth;
  endWidth = v.endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  // Written as !(w >= 0) so that NaN fails as well as negatives.
  if (!(startWidth >= 0) || !(endWidth >= 0) || !zr::db::isFinite(startWidth) || !zr::db::isFinite(endWidth))
    return Acad::eInvalidInput;
  Vertex v = vertices_[index];
  v.startWidth = startWidth;
  v.endWidth = endWidth;
  vertices_.set(index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  // An empty polyline reports constantWidth_ with eOk. Otherwise vertex 0's start width is the
  // reference. With widths (1,1),(1,2) the second end width differs, so the result is
  // eNotApplicable, with width left at 1.
  width = vertices_.empty() ? constantWidth_ : vertices_[0].startWidth;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex v = vertices_[i];
    if (v.startWidth != width || v.endWidth != width) return Acad::eNotApplicable;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (!(width >= 0) || !zr::db::isFinite(width)) return Acad::eInvalidInput;
  // Kept as well as spread to each vertex, so that vertices added later with negative widths, and
  // vertices read from DXF, take it.
  constantWidth_ = width;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vertex v = vertices_[i];
    v.startWidth = v.endWidth = width;
    vertices_.set(i, v);
  }
  return Acad::eOk;
}

bool AcDbPolyline::isOnlyLines() const {
  // Only bulges that start a segment count, so an open polyline's last vertex may carry a bulge
  // and still pass.
  for (unsigned i = 0; i < numSegments(); ++i) {
    if (std::fabs(vertices_.bulge(i)) > kTiny) return false;
  }
  return true;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

unsigned int AcDbPolyline::numSegments() const {
  const unsigned n = numVerts();
  if (n < 2) return 0;
  // Closing adds the side from the last vertex back to vertex 0: four vertices give 4 segments
  // closed and 3 open.
  return closed_ ? n : n - 1;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  const unsigned n = numVerts();
  if (n == 0) return kEmpty;
  if (n == 1) return kPoint;
  if (index >= numSegments()) return kEmpty;
  const AcGePoint2d& a = vertices_.point(index);
  const AcGePoint2d& b = vertices_.point((index + 1) % n);
  // The length test comes before the bulge test, so a side of no length with a bulge is
  // kCoincident, not kArc.
  if (std::hypot(b.x - a.x, b.y - a.y) <= kTiny) return kCoincident;
  return std::fabs(vertices_.bulge(index)) > kTiny ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getSegment(unsigned int index, Segment& seg) const {
  if (index >= numSegments()) return Acad::eInvalidIndex;
  const unsigned n = numVerts();
  seg = Segment();
  seg.start = vertices_.point(index);
  seg.end = vertices_.point((index + 1) % n);
  seg.bulge = vertices_.bulge(index);
  const double dx = seg.end.x - seg.start.x, dy = seg.end.y - seg.start.y;
  const double chord = std::hypot(dx, dy);
  // Lines and sides of no length leave the sweep, radius, centre and start angle as Segment() made
  // them. Callers in this file tell an arc by radius > 0.
  if (std::fabs(seg.bulge) <= kTiny || chord <= kTiny) return Acad::eOk;
  // The sweep is four times the arctangent of the bulge. Bulge 1 from (0,0) to (2,0) gives sweep
  // pi and radius 2/(2 sin(pi/2)) = 1. Then h = 0, so the centre is the midpoint (1,0) and
  // startAngle is pi.
  seg.sweep = 4.0 * std::atan(seg.bulge);
  seg.radius = chord / (2.0 * std::sin(std::fabs(seg.sweep) / 2.0));
  // The centre lies to the left of the chord for a counter-clockwise arc, at the sagitta's
  // complement from the middle.
  const double h = seg.radius * std::cos(seg.sweep / 2.0);  // signed with the sweep
  const double mx = (seg.start.x + seg.end.x) / 2, my = (seg.start.y + seg.end.y) / 2;
  const double ux = -dy / chord, uy = dx / chord;  // left normal
  const double sgn = seg.sweep > 0 ? 1.0 : -1.0;
  // A second example: bulge 0.5 over the same chord gives sweep 1.8546, radius 1.25 and h = 0.75,
  // so the centre is (1,0.75). That point is 1.25 from both ends.
  seg.center = AcGePoint2d(mx + ux * h * sgn, my + uy * h * sgn);
  seg.startAngle = std::atan2(seg.start.y - seg.center.y, seg.start.x - seg.center.x);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const {
  Segment s;
  if (Acad::ErrorStatus es = getSegment(index, s); es != Acad::eOk) return es;
  line.set(s.start, s.end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const {
  Segment s;
  if (Acad::ErrorStatus es = getSegment(index, s); es != Acad::eOk) return es;
  line.set(zr::db::ecsToWorld(normal_, AcGePoint3d(s.start.x, s.start.y, elevation_)),
           zr::db::ecsToWorld(normal_, AcGePoint3d(s.end.x, s.end.y, elevation_)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  Segment s;
  if (Acad::ErrorStatus es = getSegment(index, s); es != Acad::eOk) return es;
  // A straight or zero-length side is no arc, so eNotApplicable.
  if (s.radius <= 0.0) return Acad::eNotApplicable;
  arc.set(s.start, s.end, s.bulge, true);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  Segment s;
  if (Acad::ErrorStatus es = getSegment(index, s); es != Acad::eOk) return es;
  if (s.radius <= 0.0) return Acad::eNotApplicable;
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const AcGePoint3d c = zr::db::ecsToWorld(normal_, AcGePoint3d(s.center.x, s.center.y, elevation_));
  // A clockwise arc is the counter-clockwise arc about the opposite normal.
  if (s.sweep > 0) {
    // The reference vector points from the centre to the start point in world terms, and the arc
    // runs from 0 to the sweep's size about that vector.
    arc.set(c, normal_, ax * std::cos(s.startAngle) + ay * std::sin(s.startAngle), s.radius, 0.0, s.sweep);
  } else {
    arc.set(c, -normal_, ax * std::cos(s.startAngle) + ay * std::sin(s.startAngle), s.radius, 0.0, -s.sweep);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
  // Straight sides in the world's plane (contour lines, by the million): the box of the vertices.
  const bool flat =
      normal_.x == 0.0 && normal_.y == 0.0 && normal_.z == 1.0 && vertices_.size() >= 2 && !vertices_.anyBulge();
  // Any bulge, a tilted or reversed normal, or fewer than two vertices goes to the general curve
  // path.
  if (!flat) return AcDbCurve::getGeomExtents(extents);
  extents.reset();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const AcGePoint2d& p = vertices_.point(i);
    extents.addPoint(AcGePoint3d(p.x, p.y, elevation_));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // Vertices in the world, carried, then back into the new plane.
  std::vector<AcGePoint3d> world(vertices_.size());
  // World positions are taken before normal_ changes, because getPointAt reads normal_.
  for (unsigned i = 0; i < numVerts(); ++i) getPointAt(i, world[i]);
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  // The new plane's normal is the cross product of the carried plane axes, so a transform that
  // squashes the plane to a line is refused below.
  const AcGeVector3d nx = zr::db::xformVector(m, ax), ny = zr::db::xformVector(m, ay);
  const AcGeVector3d nn = nx.crossProduct(ny);
  if (nn.isZeroLength()) return Acad::eInvalidInput;
  AcGeVector3d newNormal = nn / nn.length();
  // A mirrored polyline of the plan stays in the plan (normal +z), its arcs turning the other way.
  if (zr::db::isDefaultNormal(normal_) && newNormal.z < 0) newNormal = -newNormal;
  // A mirror (the plane's axes turned over relative to the new normal) flips the bulges.
  AcGeVector3d bx, by;
  zr::db::ecsAxes(newNormal, bx, by);
  // nn points along newNormal unless the line above reversed it, so mirrored is true exactly when
  // that reversal happened.
  const bool mirrored = nx.crossProduct(ny).dotProduct(newNormal) < 0;
  normal_ = newNormal;
  double elev = 0.0;
  for (unsigned i = 0; i < numVerts(); ++i) {
    const AcGePoint3d e = zr::db::worldToEcs(normal_, zr::db::xformPoint(m, world[i]));
    Vertex v = vertices_[i];
    v.pt = AcGePoint2d(e.x, e.y);
    if (mirrored) v.bulge = -v.bulge;
    vertices_.set(i, v);
    // The elevation becomes the new-plane z of the last vertex carried.
    elev = e.z;
  }
  // With no vertices, the plane's own origin at the old elevation is carried to find the new
  // elevation.
  if (numVerts() == 0) elev = zr::db::worldToEcs(normal_, zr::db::xformPoint(m, zr::db::ecsToWorld(normal_, AcGePoint3d(0, 0, elevation_)))).z;
  elevation_ = elev;
  const double s = zr::db::planeScale(m, normal_);
  // Widths, including constantWidth_, scale by the plane's scale factor; a factor of 0 or less
  // leaves them as they were.
  if (s > 0.0 && s != 1.0) {
    for (size_t i = 0; i < vertices_.size(); ++i) {
      Vertex v = vertices_[i];
      v.startWidth *= s;
      v.endWidth *= s;
      vertices_.set(i, v);
    }
    constantWidth_ *= s;
  }
  return Acad::eOk;
}

bool AcDbPolyline::zrGeCurve(zr::ge::Curve& out) const {
  if (vertices_.empty()) return false;
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const AcGePoint2d& p = vertices_.point(i);
    points.append(zr::db::ecsToWorld(normal_, AcGePoint3d(p.x, p.y, elevation_)));
    // Each vertex gives its bulge, the last included; closed_ decides whether the last one is
    // used.
    bulges.append(vertices_.bulge(i));
  }
  out = zr::ge::Curve::polyline(points, bulges, closed_, normal_);
  return true;
}

// The integer part of a parameter is the segment index and the fraction the place along it. On an
// open four-vertex polyline, p0 = 0.5 and p1 = 2.25 give vertices at the middle of segment 0, at
// vertices 1 and 2, and a last vertex a quarter of the way along segment 2.
AcDbCurve* AcDbPolyline::zrSubCurve(double p0, double p1) const {
  const unsigned nseg = numSegments();
  if (nseg == 0 || !(p1 > p0)) return nullptr;
  auto* out = new AcDbPolyline();
  out->normal_ = normal_;
  out->elevation_ = elevation_;
  out->thickness_ = thickness_;
  // Walks segment after segment (round the seam for a closed polyline).
  auto pointAt = [&](unsigned seg, double t) {
    Segment s;
    getSegment(seg % nseg, s);
    if (s.radius > 0.0) {
      // On an arc the angle, not the chord, moves in proportion to t.
      const double a = s.startAngle + s.sweep * t;
      return AcGePoint2d(s.center.x + s.radius * std::cos(a), s.center.y + s.radius * std::sin(a));
    }
    return AcGePoint2d(s.start.x + (s.end.x - s.start.x) * t, s.start.y + (s.end.y - s.start.y) * t);
  };
  double p = p0;
  while (p < p1 - 1e-12) {
    // The small lift keeps a p that rounding left just under a whole number, such as
    // 0.9999999999999, from going back to the segment before.
    const unsigned seg = unsigned(std::floor(p + 1e-12));
    const double segEnd = std::min(double(seg) + 1.0, p1);
    const double t0 = p - seg, t1 = segEnd - seg;
    Segment s;
    getSegment(seg % nseg, s);
    // A piece of an arc keeps the full arc's centre and radius: its bulge is the tangent of a
    // quarter of the part of the sweep it covers.
    const double bulge = s.radius > 0.0 ? std::tan(s.sweep * (t1 - t0) / 4.0) : 0.0;
    const Vertex v = vertices_[seg % nseg];
    // Each piece keeps its source vertex's widths whole, not cut in proportion.
    out->addVertexAt(out->numVerts(), pointAt(seg, t0), bulge, v.startWidth, v.endWidth);
    p = segEnd;
  }
  const unsigned lastSeg = unsigned(std::ceil(p1 - 1e-12)) - 1;
  // The end point gets zero bulge and widths, since it starts no segment. lastSeg is the segment
  // holding p1: ceil(2.25) - 1 = 2.
  out->addVertexAt(out->numVerts(), pointAt(lastSeg, p1 - lastSeg), 0.0, 0.0, 0.0);
  return out;
}

namespace {
// Intersections of two supports (lines as point + direction, circles as centre + radius) in the
// plane, nearest to `hint`; false when they do not meet.
struct Support {
  bool circle = false;
  double x = 0, y = 0, dx = 0, dy = 0, r = 0;
};

// When this returns false, ox and oy are left as the caller set them.
bool meet(const Support& a, const Support& b, double hx, double hy, double& ox, double& oy) {
  std::vector<std::pair<double, double>> cands;
  if (!a.circle && !b.circle) {
    const double den = a.dx * b.dy - a.dy * b.dx;
    // The parallel test is relative to both direction lengths, so the size of the directions does
    // not change the verdict.
    if (std::fabs(den) <= 1e-12 * std::hypot(a.dx, a.dy) * std::hypot(b.dx, b.dy)) return false;
    const double t = ((b.x - a.x) * b.dy - (b.y - a.y) * b.dx) / den;
    cands.emplace_back(a.x + a.dx * t, a.y + a.dy * t);
  } else if (a.circle != b.circle) {
    const Support& l = a.circle ? b : a;
    const Support& c = a.circle ? a : b;
    const double px = l.x - c.x, py = l.y - c.y;
    // Putting the line point l + t·d into |p - c|^2 = r^2 gives A t^2 + B t + C = 0. A tangent
    // line gives two equal roots.
    const double A = l.dx * l.dx + l.dy * l.dy, B = 2 * (px * l.dx + py * l.dy), C = px * px + py * py - c.r * c.r;
    const double disc = B * B - 4 * A * C;
    if (A <= 0 || disc < 0) return false;
    for (double t : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)})
      cands.emplace_back(l.x + l.dx * t, l.y + l.dy * t);
  } else {
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    if (d <= 1e-12 || d > a.r + b.r || d < std::fabs(a.r - b.r)) return false;
    // along is the distance from a's centre to the common chord and h is half that chord. The two
    // candidates lie either side of the line between the centres.
    const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
    const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
    const double mx = a.x + along * dx / d, my = a.y + along * dy / d;
    cands.emplace_back(mx - h * dy / d, my + h * dx / d);
    cands.emplace_back(mx + h * dy / d, my - h * dx / d);
  }
  // Of the candidates, the one nearest (hx, hy) wins.
  double best = 1e300;
  for (auto [x, y] : cands) {
    const double dd = std::hypot(x - hx, y - hy);
    if (dd < best) {
      best = dd;
      ox = x;
      oy = y;
    }
  }
  return !cands.empty();
}
}  // namespace

namespace {
// Whether vertex v starts a side with a length, `places` giving each vertex's index among the
// vertices kept when repeats are left out.
bool startsSide(const std::vector<unsigned>& places, unsigned v, bool closed) {
  // Vertex v starts a side with length when the next vertex keeps a different place. With places
  // {0,0,1,2}, vertex 0 gives false and vertex 1 gives true.
  if (v + 1 < places.size()) return places[v + 1] != places[v];
  // The last vertex only starts a side when the polyline is closed and it does not repeat vertex
  // 0.
  return closed && places[v] != 0;
}
}  // namespace

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const {
  const unsigned nseg = numSegments();
  if (nseg == 0) return Acad::eDegenerateGeometry;
  // Repeated vertices would give sides of no length, which the code below refuses. Those polylines
  // are offset without them and then put back.
  if (AcDbPolyline reduced; withoutRepeatedVertices(reduced)) return offsetWithRepeatedVertices(reduced, offset, curves);
  std::vector<Segment> segs(nseg);
  std::vector<Support> sup(nseg);
  // Each side moves `offset` to its right (seen from the normal).
  for (unsigned i = 0; i < nseg; ++i) {
    getSegment(i, segs[i]);
    const Segment& s = segs[i];
    if (s.radius > 0.0) {
      // A counter-clockwise arc has its centre on the left, so moving right means a larger radius;
      // a clockwise arc shrinks. For example, a counter-clockwise arc of radius 5 with offset 1
      // gives 6, and offset -6 gives -1, which is refused.
      const double r = s.sweep > 0 ? s.radius + offset : s.radius - offset;
      if (!(r > kTiny)) return Acad::eDegenerateGeometry;
      sup[i] = Support{true, s.center.x, s.center.y, 0, 0, r};
    } else {
      const double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y, len = std::hypot(dx, dy);
      if (len <= kTiny) return Acad::eDegenerateGeometry;
      // The line support starts at the side's start, moved along the right normal (dy, -dx)/len.
      sup[i] = Support{false, s.start.x + dy / len * offset, s.start.y - dx / len * offset, dx, dy, 0};
    }
  }
  // The right normal of a side at its start (t = 0) or end (t = 1).
  auto shifted = [&](unsigned i, bool atEnd) {
    const Segment& s = segs[i];
    const AcGePoint2d q = atEnd ? s.end : s.start;
    double nx, ny;
    if (s.radius > 0.0) {
      const double a = s.startAngle + (atEnd ? s.sweep : 0.0);
      const double sgn = s.sweep > 0 ? 1.0 : -1.0;  // outward for counter-clockwise
      nx = std::cos(a) * sgn;
      ny = std::sin(a) * sgn;
    } else {
      const double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y, len = std::hypot(dx, dy);
      nx = dy / len;
      ny = -dx / len;
    }
    return AcGePoint2d(q.x + nx * offset, q.y + ny * offset);
  };
  const unsigned n = numVerts();
  std::vector<AcGePoint2d> pts(n);
  for (unsigned v = 0; v < n; ++v) {
    const bool hasBefore = closed_ || v > 0;
    const bool hasAfter = v < nseg;
    // An open polyline's first vertex only follows segment 0, shifted at its start.
    if (!hasBefore) { pts[v] = shifted(0, false); continue; }
    const unsigned before = (v + nseg - 1) % nseg;
    // An open polyline's last vertex only ends the last segment, shifted at its end.
    if (!hasAfter) { pts[v] = shifted(before, true); continue; }
    const AcGePoint2d hint = shifted(before, true);
    double x = hint.x, y = hint.y;
    // An inner corner is where the two shifted supports meet nearest the shifted end of the side
    // before. With sides (0,0)-(10,0)-(10,10) and offset 1, the supports are y = -1 and x = 11, so
    // the corner goes to (11,-1).
    if (meet(sup[before], sup[v], hint.x, hint.y, x, y)) pts[v] = AcGePoint2d(x, y);
    else pts[v] = hint;
  }
  auto* out = new AcDbPolyline();
  out->setPropertiesFrom(this);
  out->normal_ = normal_;
  out->elevation_ = elevation_;
  out->thickness_ = thickness_;
  out->closed_ = closed_;
  out->plinegen_ = plinegen_;
  for (unsigned v = 0; v < n; ++v) {
    double bulge = 0.0;
    if (v < nseg && segs[v].radius > 0.0) {
      const Segment& s = segs[v];
      const AcGePoint2d& q0 = pts[v];
      const AcGePoint2d& q1 = pts[(v + 1) % n];
      const double a0 = std::atan2(q0.y - s.center.y, q0.x - s.center.x);
      const double a1 = std::atan2(q1.y - s.center.y, q1.x - s.center.x);
      // The bulge is rebuilt from the new end points about the old centre, keeping the turning
      // direction of the source sweep.
      double sw = s.sweep > 0 ? zr::db::normalizeAngle(a1 - a0) : -zr::db::normalizeAngle(a0 - a1);
      if (std::fabs(sw) < kTiny) sw = s.sweep;  // a whole turn collapsed by rounding
      bulge = std::tan(sw / 4.0);
    }
    const Vertex at = vertices_[v];
    // Widths are copied unchanged from the source vertex.
    out->addVertexAt(v, pts[v], bulge, at.startWidth, at.endWidth);
  }
  curves.append(out);
  return Acad::eOk;
}

std::vector<unsigned> AcDbPolyline::keptPlaces() const {
  const unsigned n = numVerts();
  auto same = [&](unsigned a, unsigned b) {
    const AcGePoint2d &pa = vertices_.point(a), &pb = vertices_.point(b);
    return std::hypot(pa.x - pb.x, pa.y - pb.y) <= kTiny;
  };
  // The last vertices of a closed polyline that repeat the first are the first.
  unsigned end = n;
  while (closed_ && end > 1 && same(end - 1, 0)) --end;
  std::vector<unsigned> places(n, 0);
  unsigned k = 0;
  // Each vertex gets its kept place. Closed A,A,B,C,A gives {0,0,1,2,0}, and open A,B,B,C gives
  // {0,1,1,2}.
  for (unsigned v = 1; v < end; ++v) places[v] = same(v, v - 1) ? k : ++k;
  return places;
}

bool AcDbPolyline::withoutRepeatedVertices(AcDbPolyline& reduced) const {
  const std::vector<unsigned> places = keptPlaces();
  // Without repeats the places run 0..n-1, so the last one is n-1 and nothing is reduced. An empty
  // polyline is never reduced.
  if (places.empty() || places.back() + 1 == places.size()) return false;
  reduced.vertices_.clear();
  reduced.vertices_.resize(*std::max_element(places.begin(), places.end()) + 1);
  // A kept vertex takes the bulge and widths of the one of its repeats that starts a side with a
  // length.
  std::vector<bool> placed(reduced.vertices_.size(), false);
  for (unsigned v = 0; v < places.size(); ++v) {
    // The first vertex of a place fills it, and a later repeat that starts a side with length
    // overrides it. With places {0,0,1,2}, kept vertex 0 takes the bulge and widths of vertex 1.
    if (!placed[places[v]] || startsSide(places, v, closed_)) reduced.vertices_.set(places[v], vertices_[v]);
    placed[places[v]] = true;
  }
  reduced.setPropertiesFrom(this);
  reduced.closed_ = closed_;
  reduced.plinegen_ = plinegen_;
  reduced.normal_ = normal_;
  reduced.elevation_ = elevation_;
  reduced.thickness_ = thickness_;
  return true;
}

Acad::ErrorStatus AcDbPolyline::offsetWithRepeatedVertices(const AcDbPolyline& reduced, double offset,
                                                           AcDbVoidPtrArray& curves) const {
  AcDbVoidPtrArray parts;
  // reduced has no repeats, so this call takes the direct path rather than coming back here.
  if (Acad::ErrorStatus es = reduced.getOffsetCurves(offset, parts); es != Acad::eOk) return es;
  auto* part = parts.length() == 1 ? AcDbPolyline::cast(static_cast<AcDbObject*>(parts[0])) : nullptr;
  // Anything but a single polyline with one vertex per kept place is refused, and the offsets made
  // are deleted.
  if (part == nullptr || part->numVerts() != reduced.numVerts()) {
    for (void* p : parts) delete static_cast<AcDbObject*>(p);
    return Acad::eDegenerateGeometry;
  }
  // Each vertex takes the offset of the kept vertex it repeats; a side of no length stays so.
  const std::vector<unsigned> places = keptPlaces();
  VertexList all;
  all.reserve(numVerts());
  for (unsigned v = 0; v < numVerts(); ++v) {
    const Vertex at = part->vertices_[places[v]], own = vertices_[v];
    // Repeated vertices all sit on their kept vertex's offset point, with zero bulge unless they
    // start a side, and with their own widths.
    all.push_back(Vertex{at.pt, startsSide(places, v, closed_) ? at.bulge : 0.0, own.startWidth, own.endWidth});
  }
  part->vertices_ = std::move(all);
  curves.append(part);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  const bool all = f->includesDefaultValues();
  f->writeSubclass("AcDbPolyline");
  f->writeInt32(90, int32_t(vertices_.size()));
  // Bit 1 holds closed_, bit 128 plinegen_, and otherFlags_ keeps the other bits as they were
  // read.
  f->writeInt16(70, int16_t((closed_ ? 1 : 0) | (plinegen_ ? 128 : 0) | otherFlags_));
  double cw;
  const bool constant = getConstantWidth(cw) == Acad::eOk;
  // When all widths agree, one group 43 replaces the per-vertex 40 and 41. An empty polyline also
  // writes 43, from constantWidth_.
  if (constant) f->writeDouble(43, cw);
  if (all || elevation_ != 0.0) f->writeDouble(38, elevation_);
  if (all || thickness_ != 0.0) f->writeDouble(39, thickness_);
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex v = vertices_[i];
    // Each vertex's 40, 41 and 42 follow its 10, because the reader attaches them to the vertex
    // read last.
    f->writePoint2d(10, v.pt);
    if (!constant) {
      f->writeDouble(40, v.startWidth);
      f->writeDouble(41, v.endWidth);
    }
    if (all || v.bulge != 0.0) f->writeDouble(42, v.bulge);
  }
  if (all || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // Fields start from their defaults, so groups missing from the input do not keep earlier values.
  vertices_.clear();
  constantWidth_ = 0.0;
  normal_ = AcGeVector3d(0, 0, 1);
  long declared = -1;
  es = zr::db::readSubclass(f, "AcDbPolyline", [&](const resbuf& it) {
    switch (it.restype) {
      case 90:
        declared = it.resval.rlong;
        // Counts below zero or over ten million are refused before reserve can be asked for an
        // unreasonable size.
        if (declared < 0 || declared > 10000000) {
          f->setError(Acad::eInvalidInput, "nombre de sommets " + std::to_string(declared) + " invalide");
          return false;
        }
        vertices_.reserve(size_t(declared));
        break;
      case 70:
        closed_ = (it.resval.rint & 1) != 0;
        plinegen_ = (it.resval.rint & 128) != 0;
        otherFlags_ = it.resval.rint & ~(1 | 128);  // other writers' bits, kept as read
        break;
      // A 43 only reaches vertices whose 10 comes after it, since each vertex copies
      // constantWidth_ as it is read. A negative value becomes 0.
      case 43: constantWidth_ = it.resval.rreal >= 0 ? it.resval.rreal : 0.0; break;
      case 38: elevation_ = it.resval.rreal; break;
      case 39: thickness_ = it.resval.rreal; break;
      case 10: {
        Vertex v;
        v.pt = AcGePoint2d(it.resval.rpoint[0], it.resval.rpoint[1]);
        v.startWidth = v.endWidth = constantWidth_;
        vertices_.push_back(v);
        break;
      }
      case 40:
      case 41:
      case 42: {
        // A width or bulge before any 10 has no vertex to belong to and is dropped.
        if (vertices_.empty()) break;
        Vertex v = vertices_.back();
        if (it.restype == 40) v.startWidth = it.resval.rreal;
        else if (it.restype == 41) v.endWidth = it.resval.rreal;
        else v.bulge = std::isfinite(it.resval.rreal) ? it.resval.rreal : 0.0;
        vertices_.set(vertices_.size() - 1, v);
        break;
      }
      case 210: normal_ = zr::db::safeNormal(vectorOf(it)); break;
      default: return false;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  // A count that disagrees with the vertices read is an error only for file filers; other filers
  // take the vertices as read.
  if (declared >= 0 && size_t(declared) != vertices_.size() && f->filerType() == AcDbDxfFiler::kFileFiler) {
    f->setError(Acad::eBadDxfSequence, std::to_string(declared) + " sommets annoncés, " +
                                           std::to_string(vertices_.size()) + " lus");
    return Acad::eBadDxfSequence;
  }
  return Acad::eOk;
}
