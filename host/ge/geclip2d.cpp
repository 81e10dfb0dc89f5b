// Polygon and polyline clipping on Boost.Geometry. Coordinates are shifted to the boundary's
// first point before the overlay so that survey coordinates (around 1e6) keep their precision.
#include "ge/geclip2d.h"

// Boost 1.74 snaps overlay input to an integer grid by default, which moves clipped vertices
// by about 1e-7 of the extent; plain floating point is exact enough for our boundaries.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <exception>

#include "ge/geclip2dinternal.h"
#include "ge/gelinear2d.h"

namespace bg = boost::geometry;

namespace {

using Pt = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<Pt>;  // clockwise, closed
using MultiPoly = bg::model::multi_polygon<Poly>;
using Line = bg::model::linestring<Pt>;
using MultiLine = bg::model::multi_linestring<Line>;

// Distinct consecutive points (and the closing point dropped).
AcGePoint2dArray distinct(const AcGePoint2dArray& in, bool dropClosing) {
  AcGePoint2dArray out;
  for (const auto& p : in)
    if (out.isEmpty() || !out.last().isEqualTo(p)) out.append(p);
  if (dropClosing)
    while (out.length() > 1 && out.last().isEqualTo(out.first())) out.removeLast();
  return out;
}

Poly toPoly(const AcGePoint2dArray& pts, const AcGePoint2d& o) {
  Poly poly;
  for (const auto& p : pts) bg::append(poly.outer(), Pt(p.x - o.x, p.y - o.y));
  bg::append(poly.outer(), Pt(pts.first().x - o.x, pts.first().y - o.y));
  bg::correct(poly);
  return poly;
}

Line toLine(const AcGePoint2dArray& pts, const AcGePoint2d& o, bool close) {
  Line line;
  for (const auto& p : pts) bg::append(line, Pt(p.x - o.x, p.y - o.y));
  if (close) bg::append(line, Pt(pts.first().x - o.x, pts.first().y - o.y));
  return line;
}

// Winding number of the closed outline `pts` around q.
int windingNumber(const AcGePoint2dArray& pts, const AcGePoint2d& q) {
  int wn = 0;
  int n = pts.length();
  for (int i = 0; i < n; ++i) {
    const AcGePoint2d& a = pts[i];
    const AcGePoint2d& b = pts[(i + 1) % n];
    double side = (b - a).crossProduct(q - a);
    if (a.y <= q.y) {
      if (b.y > q.y && side > 0) ++wn;
    } else if (b.y <= q.y && side < 0) {
      --wn;
    }
  }
  return wn;
}

// Index of the input segment an output vertex lies on, or -1.
int sourceSegment(const AcGePoint2dArray& raw, bool closed, const AcGePoint2d& p) {
  int n = raw.length();
  int segs = closed ? n : n - 1;
  AcGeTol tol(1e-9 * std::max(1.0, std::max(std::fabs(p.x), std::fabs(p.y))), 1e-12);
  for (int i = 0; i < segs; ++i)
    if (AcGeLineSeg2d(raw[i], raw[(i + 1) % n]).isOn(p, tol)) return i;
  return -1;
}

}  // namespace

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2d& a, const AcGePoint2d& b) {
  return set(AcGePoint2dArray{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
}

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2dArray& boundary) {
  valid_ = false;
  boundary_ = distinct(boundary, /*dropClosing=*/true);
  if (boundary_.length() < 3) return AcGe::eInvalidClipBoundary;
  try {
    Poly poly = toPoly(boundary_, boundary_.first());
    if (!bg::is_valid(poly) || bg::area(poly) == 0.0) return AcGe::eInvalidClipBoundary;
  } catch (const std::exception&) {
    return AcGe::eInvalidClipBoundary;
  }
  boundary_.append(boundary_.first());
  valid_ = true;
  return AcGe::eOk;
}

AcGe::ClipError AcGeClipBoundary2d::clipPolygon(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clipped,
                                                AcGe::ClipCondition& condition, AcGeIntArray* labels) const {
  clipped.removeAll();
  if (labels) labels->removeAll();
  condition = AcGe::kInvalid;
  if (!valid_) return AcGe::eNotInitialized;
  AcGePoint2dArray raw = distinct(rawVertices, /*dropClosing=*/true);
  if (raw.length() < 3) return AcGe::eOk;
  const AcGePoint2d o = boundary_.first();
  try {
    Poly clip = toPoly(boundary_, o);
    Line outline = toLine(raw, o, /*close=*/true);
    if (bg::covered_by(outline, clip)) {
      condition = AcGe::kAllSegmentsInside;
      clipped = raw;
    } else if (bg::intersects(outline, clip)) {
      condition = AcGe::kSegmentsIntersect;
      // The polygon may cross itself: its area is taken by the even-odd rule piece by piece
      // as Boost sees a corrected ring.
      Poly subject = toPoly(raw, o);
      MultiPoly out;
      bg::intersection(subject, clip, out);
      for (const Poly& piece : out) {
        // Boost rings are clockwise and closed; give them counter-clockwise, each closed.
        const auto& ring = piece.outer();
        for (auto it = ring.rbegin(); it != ring.rend(); ++it) clipped.append(AcGePoint2d(it->x() + o.x, it->y() + o.y));
      }
    } else {
      int wn = windingNumber(raw, boundary_.first());
      if (wn == 0) {
        condition = AcGe::kAllSegmentsOutsideZeroWinds;
      } else {
        condition = (std::abs(wn) % 2 == 1) ? AcGe::kAllSegmentsOutsideOddWinds : AcGe::kAllSegmentsOutsideEvenWinds;
        clipped = boundary_;
        clipped.removeLast();
      }
    }
  } catch (const std::exception&) {
    clipped.removeAll();
    condition = AcGe::kInvalid;
    return AcGe::eOk;
  }
  if (labels)
    for (const auto& p : clipped) labels->append(sourceSegment(raw, /*closed=*/true, p));
  return AcGe::eOk;
}

AcGe::ClipError AcGeClipBoundary2d::clipPolyline(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clipped,
                                                 AcGe::ClipCondition& condition, AcGeIntArray* labels) const {
  clipped.removeAll();
  if (labels) labels->removeAll();
  condition = AcGe::kInvalid;
  if (!valid_) return AcGe::eNotInitialized;
  AcGePoint2dArray raw = distinct(rawVertices, /*dropClosing=*/false);
  if (raw.length() < 2) return AcGe::eOk;
  const AcGePoint2d o = boundary_.first();
  try {
    Poly clip = toPoly(boundary_, o);
    Line line = toLine(raw, o, /*close=*/false);
    if (bg::covered_by(line, clip)) {
      condition = AcGe::kAllSegmentsInside;
      clipped = raw;
    } else if (bg::intersects(line, clip)) {
      condition = AcGe::kSegmentsIntersect;
      MultiLine out;
      bg::intersection(line, clip, out);
      for (const Line& piece : out)
        for (const Pt& p : piece) clipped.append(AcGePoint2d(p.x() + o.x, p.y() + o.y));
    } else {
      condition = AcGe::kAllSegmentsOutsideZeroWinds;
    }
  } catch (const std::exception&) {
    clipped.removeAll();
    condition = AcGe::kInvalid;
    return AcGe::eOk;
  }
  if (labels)
    for (const auto& p : clipped) labels->append(sourceSegment(raw, /*closed=*/false, p));
  return AcGe::eOk;
}

namespace zr::ge {

double polygonArea(const AcGePoint2dArray& v) {
  int n = v.length();
  if (n < 3) return 0.0;
  const AcGePoint2d o = v[0];
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const AcGePoint2d& a = v[i];
    const AcGePoint2d& b = v[(i + 1) % n];
    twice += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
  }
  return 0.5 * twice;
}

}  // namespace zr::ge
