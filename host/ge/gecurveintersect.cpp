// Intersections between two curves, span by span: straight and circular spans are met in
// closed form, NURBS spans and arcs seen obliquely (ellipses) by sampling and Newton steps.
//
// Projected mode: both spans are seen in plane coordinates of the projection plane and the
// points are reported on the first curve. Otherwise the spans must meet in space: lines by
// their common perpendicular, a line and an arc through the arc's plane, two arcs through
// their common plane or the line where their planes cross.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ge/gecurvespan.h"
#include "ge/gegbl.h"

namespace zr::ge {

namespace {

using Hit = std::pair<double, double>;  // fractions on span A and span B
constexpr double kInf = std::numeric_limits<double>::infinity();

// A span seen in a plane: a line, a circle arc, or a general curve evaluated through the
// 3D span.
struct Flat {
  enum Kind { kLine, kArc, kGeneral } kind = kGeneral;
  const Span* span = nullptr;
  const AcGePlane* plane = nullptr;
  AcGePoint2d a;    // line: P(f) = a + d f
  AcGeVector2d d;
  AcGeCircArc2d circle;  // arc: the full circle, angle measured like the span's (sense kept)
  double angle0 = 0.0;   // circle angle of f = 0
  double sweep = 0.0;    // signed rate: circle angle = angle0 + sweep * f

  AcGePoint2d at(double f) const { return plane->paramOf(span->pointAt(f)); }
  AcGeVector2d derivAt(double f) const {
    AcGeVector3d v = span->derivAt(f);
    AcGePoint2d o = plane->paramOf(plane->pointOnPlane());
    AcGePoint2d q = plane->paramOf(plane->pointOnPlane() + v);
    return q - o;
  }
  // Fraction of a point known to lie on the flat span.
  double fractionOf(const AcGePoint2d& p) const {
    if (kind == kLine) return d.lengthSqrd() > 0.0 ? (p - a).dotProduct(d) / d.lengthSqrd() : 0.0;
    double ang = circle.paramOf(p) - angle0;  // in [0, 2pi) from the start direction
    if (sweep == 0.0) return 0.0;
    return ang / sweep;
  }
  void range(double& lo, double& hi) const {
    lo = span->fLo;
    hi = span->fHi;
    if (span->kind == Span::kArc) {
      lo = 0.0;
      hi = span->fullCircle ? AcGe::kTwoPi / span->arc.sweep() : 1.0;
    }
  }
};

Flat flatten(const Span& s, const AcGePlane& plane) {
  Flat f;
  f.span = &s;
  f.plane = &plane;
  if (s.kind == Span::kLine) {
    f.kind = Flat::kLine;
    f.a = plane.paramOf(s.base);
    f.d = plane.paramOf(s.base + s.dir) - f.a;
    if (f.d.isZeroLength(AcGeTol(0.0, 1e-14 * std::max(1.0, s.dir.length())))) f.kind = Flat::kGeneral;
    return f;
  }
  if (s.kind == Span::kArc && s.arc.normal().isParallelTo(plane.normal(), AcGeTol(1e-12, 1e-12)) &&
      s.arc.sweep() > 0.0) {
    f.kind = Flat::kArc;
    bool sameSense = s.arc.normal().dotProduct(plane.normal()) > 0.0;
    AcGePoint2d c = plane.paramOf(s.arc.center());
    AcGePoint2d start = plane.paramOf(s.arc.startPoint());
    // The circle's own angles start at the span's start point and run in its sense.
    f.circle.set(c, s.arc.radius(), 0.0, AcGe::kTwoPi, start - c, !sameSense);
    f.angle0 = 0.0;
    f.sweep = s.arc.sweep();
    return f;
  }
  f.kind = Flat::kGeneral;
  return f;
}

// Newton steps on A(fa) - B(fb) = 0 in the plane.
bool refine(const Flat& A, const Flat& B, double& fa, double& fb, double tol) {
  for (int it = 0; it < 30; ++it) {
    AcGeVector2d r = A.at(fa) - B.at(fb);
    if (r.length() <= tol * 0.01) return true;
    AcGeVector2d da = A.derivAt(fa), db = B.derivAt(fb);
    double det = -da.x * db.y + db.x * da.y;  // det [da, -db]
    if (det == 0.0) break;
    // Solve [da -db] [dfa dfb]^T = -r.
    double dfa = (-r.x * -db.y - -db.x * -r.y) / det;
    double dfb = (da.x * -r.y - da.y * -r.x) / det;
    fa += dfa;
    fb += dfb;
  }
  return (A.at(fa) - B.at(fb)).length() <= tol;
}

void sampleFractions(const Flat& F, std::vector<double>& fs) {
  double lo = 0.0, hi = 0.0;
  F.range(lo, hi);
  fs.clear();
  if (F.span->kind == Span::kNurbs) {
    AcGePoint3dArray pts;
    AcGeDoubleArray ts;
    AcGeExtents3d box = F.span->nurbs->boundBlock();
    double size = box.minPoint().distanceTo(box.maxPoint());
    // Fine chords: two crossings close together on a nearly tangent stretch must fall in
    // different chords to be both found.
    F.span->nurbs->getSamplePoints(lo, hi, std::max(size, 1e-9) * 1e-5, pts, ts);
    for (double t : ts) fs.push_back(t);
    return;
  }
  if (std::isinf(lo) || std::isinf(hi)) {
    // A prolonged line seen end-on: nothing to sample.
    fs.push_back(std::isinf(lo) ? (std::isinf(hi) ? 0.0 : hi) : lo);
    return;
  }
  const int n = 128;
  for (int i = 0; i <= n; ++i) fs.push_back(lo + (hi - lo) * i / n);
}

// Crossings of two flat spans as fraction pairs (not yet checked against the spans' ranges).
void flatHits(const Flat& A, const Flat& B, double tol, std::vector<Hit>& hits) {
  AcGeTol t(tol, 1e-12);
  if (A.kind == Flat::kLine && B.kind == Flat::kLine) {
    double den = A.d.crossProduct(B.d);
    if (std::fabs(den) <= 1e-12 * A.d.length() * B.d.length()) return;  // parallel
    AcGeVector2d w = B.a - A.a;
    hits.push_back({w.crossProduct(B.d) / den, w.crossProduct(A.d) / den});
    return;
  }
  if (A.kind != Flat::kGeneral && B.kind != Flat::kGeneral) {
    int n = 0;
    AcGePoint2d p[2];
    if (A.kind == Flat::kArc && B.kind == Flat::kArc) {
      A.circle.intersectWith(B.circle, n, p[0], p[1], t);
    } else {
      const Flat& L = A.kind == Flat::kLine ? A : B;
      const Flat& C = A.kind == Flat::kLine ? B : A;
      C.circle.intersectWith(AcGeLine2d(L.a, L.d), n, p[0], p[1], t);
    }
    for (int i = 0; i < n; ++i) hits.push_back({A.fractionOf(p[i]), B.fractionOf(p[i])});
    return;
  }
  // At least one general span: chords of its samples against the other, refined.
  const Flat& G = A.kind == Flat::kGeneral ? A : B;
  const Flat& O = A.kind == Flat::kGeneral ? B : A;
  bool gIsA = &G == &A;
  std::vector<double> gs, os;
  sampleFractions(G, gs);
  if (O.kind == Flat::kGeneral) sampleFractions(O, os);
  for (size_t i = 0; i + 1 < gs.size(); ++i) {
    AcGePoint2d g0 = G.at(gs[i]), g1 = G.at(gs[i + 1]);
    AcGeLineSeg2d chord(g0, g1);
    std::vector<Hit> local;  // (fraction on G, fraction on O)
    if (O.kind == Flat::kLine) {
      AcGePoint2d p;
      AcGeLine2d line(O.a, O.d);
      if (chord.intersectWith(line, p, AcGeTol(std::max(tol, chord.length() * 1e-6), 1e-12))) {
        double u = chord.paramOf(p);
        local.push_back({gs[i] + u * (gs[i + 1] - gs[i]), O.fractionOf(p)});
      }
    } else if (O.kind == Flat::kArc) {
      int n = 0;
      AcGePoint2d p[2];
      O.circle.intersectWith(chord, n, p[0], p[1], AcGeTol(std::max(tol, chord.length() * 1e-6), 1e-12));
      for (int k = 0; k < n; ++k) local.push_back({gs[i] + chord.paramOf(p[k]) * (gs[i + 1] - gs[i]), O.fractionOf(p[k])});
    } else {
      for (size_t j = 0; j + 1 < os.size(); ++j) {
        AcGeLineSeg2d other(O.at(os[j]), O.at(os[j + 1]));
        AcGePoint2d p;
        if (chord.intersectWith(other, p, AcGeTol(std::max(tol, chord.length() * 1e-6), 1e-12))) {
          local.push_back({gs[i] + chord.paramOf(p) * (gs[i + 1] - gs[i]),
                           os[j] + other.paramOf(p) * (os[j + 1] - os[j])});
        }
      }
    }
    for (Hit h : local) {
      double fg = h.first, fo = h.second;
      bool ok = gIsA ? refine(G, O, fg, fo, tol) : refine(O, G, fo, fg, tol);
      if (!ok) continue;
      hits.push_back(gIsA ? Hit{fg, fo} : Hit{fo, fg});
    }
  }
}

// A working plane with the given normal, placed near the data to keep coordinates small.
AcGePlane workPlane(const AcGePoint3d& near, const AcGeVector3d& normal, const AcGePlane* projection) {
  if (!projection) return AcGePlane(near, normal);
  AcGePoint3d o = projection->closestPointTo(near);
  AcGePoint3d o3;
  AcGeVector3d u, v;
  projection->getCoordSystem(o3, u, v);
  return AcGePlane(o, u, v);
}

AcGePoint3d anyPoint(const Span& s) {
  if (s.kind == Span::kArc) return s.arc.center();
  if (s.kind == Span::kNurbs) return s.nurbs->startPoint();
  return s.base;
}

void spanHits(const Span& A, const Span& B, const AcGePlane* projection, double tol, std::vector<Hit>& out) {
  std::vector<Hit> hits;
  if (projection) {
    AcGePlane plane = workPlane(anyPoint(A), projection->normal(), projection);
    Flat fa = flatten(A, plane), fb = flatten(B, plane);
    const AcGeVector3d along = projection->normal();
    if (fa.kind == Flat::kGeneral && A.kind == Span::kLine) {
      // A line along the projection direction: one point, wherever B passes over it.
      double fB = B.closestFraction(A.base, &along);
      AcGeVector3d gap = (B.pointAt(fB) - A.base).orthoProject(along);
      if (gap.length() <= tol) hits.push_back({0.0, fB});
    } else if (fb.kind == Flat::kGeneral && B.kind == Span::kLine) {
      double fA = A.closestFraction(B.base, &along);
      AcGeVector3d gap = (A.pointAt(fA) - B.base).orthoProject(along);
      if (gap.length() <= tol) hits.push_back({fA, 0.0});
    } else {
      flatHits(fa, fb, tol, hits);
    }
  } else if (A.kind == Span::kLine && B.kind == Span::kLine) {
    // Common perpendicular of the two lines.
    AcGeVector3d w = A.base - B.base;
    double a = A.dir.dotProduct(A.dir), b = A.dir.dotProduct(B.dir), c = B.dir.dotProduct(B.dir);
    double d = A.dir.dotProduct(w), e = B.dir.dotProduct(w);
    double den = a * c - b * b;
    if (den <= 1e-24 * a * c) return;  // parallel
    double fa = (b * e - c * d) / den, fb = (a * e - b * d) / den;
    if (A.pointAt(fa).distanceTo(B.pointAt(fb)) <= tol) hits.push_back({fa, fb});
  } else {
    // Work in the plane of an arc (or the plane both lines and curves are seen in), then keep
    // the points where both spans really meet in space.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (A.kind == Span::kArc) normal = A.arc.normal();
    else if (B.kind == Span::kArc) normal = B.arc.normal();
    bool bothArcs = A.kind == Span::kArc && B.kind == Span::kArc;
    if (bothArcs && !A.arc.normal().isParallelTo(B.arc.normal(), AcGeTol(1e-12, 1e-12))) {
      // The line common to both planes carries every meeting point.
      AcGeLine3d common;
      if (!A.arc.plane().intersectWith(B.arc.plane(), common)) return;
      Span line;
      line.base = common.pointOnLine();
      line.dir = common.direction();
      line.fLo = -kInf;
      line.fHi = kInf;
      std::vector<Hit> ha, hb;
      spanHits(A, line, nullptr, tol, ha);
      for (const Hit& h : ha) {
        AcGePoint3d p = A.pointAt(h.first);
        double fB = B.closestFraction(p, nullptr);
        if (B.pointAt(fB).distanceTo(p) <= tol) hits.push_back({h.first, fB});
      }
    } else {
      const Span& lineSpan = A.kind == Span::kLine ? A : B;
      bool lineThroughPlane = (A.kind == Span::kLine) != (B.kind == Span::kLine) &&
                              (A.kind == Span::kArc || B.kind == Span::kArc) &&
                              !lineSpan.dir.isPerpendicularTo(normal, AcGeTol(1e-12, 1e-12));
      if (lineThroughPlane) {
        // A line crossing the arc's plane meets the arc at most at its crossing point.
        const Span& arcSpan = A.kind == Span::kArc ? A : B;
        AcGePoint3d p;
        if (!arcSpan.arc.plane().intersectWith(AcGeLine3d(lineSpan.base, lineSpan.dir), p)) return;
        double fl = lineSpan.closestFraction(p, nullptr), fc = arcSpan.closestFraction(p, nullptr);
        if (arcSpan.pointAt(fc).distanceTo(p) > tol) return;
        hits.push_back(&lineSpan == &A ? Hit{fl, fc} : Hit{fc, fl});
      } else {
        AcGePlane plane(anyPoint(A), normal);
        flatHits(flatten(A, plane), flatten(B, plane), tol, hits);
      }
    }
    // Keep only points where the spans meet in space.
    std::vector<Hit> kept;
    for (const Hit& h : hits)
      if (A.pointAt(h.first).distanceTo(B.pointAt(h.second)) <= std::max(tol, 1e-9)) kept.push_back(h);
    hits.swap(kept);
  }
  for (const Hit& h : hits)
    if (A.contains(h.first, tol) && B.contains(h.second, tol)) out.push_back(h);
}

}  // namespace

bool intersectWith(const Curve& a, const Curve& b, Extend mode, AcGePoint3dArray& points, const AcGePlane* projection) {
  if (!a.isValid() || !b.isValid()) return false;
  bool extA = mode == Extend::kExtendThis || mode == Extend::kExtendBoth;
  bool extB = mode == Extend::kExtendArg || mode == Extend::kExtendBoth;
  SpanSet sa(a, extA, extA), sb(b, extB, extB);
  AcGePoint3dArray found;
  for (const Span& A : sa.spans) {
    for (const Span& B : sb.spans) {
      double tol = std::max(onCurveTolerance(anyPoint(A)), onCurveTolerance(anyPoint(B)));
      std::vector<Hit> hits;
      spanHits(A, B, projection, tol, hits);
      for (const Hit& h : hits) {
        AcGePoint3d p = A.pointAt(h.first);
        // Points shared by adjacent spans (a crossing at a vertex) count once.
        bool seen = false;
        for (const auto& q : found)
          if (q.distanceTo(p) <= std::max(tol * 10.0, 1e-9)) seen = true;
        if (!seen) found.append(p);
      }
    }
  }
  points.append(found);
  return true;
}

}  // namespace zr::ge
