// Circular arcs of space.
#include "ge/gearc3d.h"

#include "ge/gegbl.h"

namespace {
// Returns the angle equivalent to a in [from, from + 2π); for example a = -π/2 with from = 0 gives
// 3π/2. paramOf, paramWithin and the three-point set all compare angles against a start this way.
double wrapFrom(double a, double from) {
  double r = std::fmod(a - from, AcGe::kTwoPi);
  if (r < 0.0) r += AcGe::kTwoPi;
  // Rounding in fmod followed by the added 2π can land exactly on 2π, which is folded back to 0 so
  // the range stays open at the top.
  if (r >= AcGe::kTwoPi) r = 0.0;
  return from + r;
}
}  // namespace

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  set(center, normal, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAng, double endAng) {
  set(center, normal, refVec, radius, startAng, endAng);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) { set(a, b, c); }

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  // A zero normal falls back to the Z axis, the reference direction is derived from the normal,
  // and the sweep is a full turn.
  AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
  return set(center, n, n.arbitraryXAxis(), radius, 0.0, AcGe::kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                  double radius, double startAng, double endAng) {
  center_ = center;
  normal_ = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
  // Keep the reference vector in the arc's plane.
  AcGeVector3d r = refVec.orthoProject(normal_);
  // If refVec is parallel to the normal its projection vanishes, so an arbitrary in-plane axis is
  // used; angle 0 is always measured along this unit vector.
  refVec_ = r.isZeroLength() ? normal_.arbitraryXAxis() : r.normal();
  // A negative radius is stored as its magnitude.
  radius_ = std::fabs(radius);
  return setAngles(startAng, endAng);
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAng, double endAng) {
  startAng_ = startAng;
  double sweep = endAng - startAng;
  // A backward sweep is folded forward: start 1, end 0 gives sweep -1, then fmod(-1, 2π) + 2π ≈
  // 5.28. A zero sweep stays zero, and anything over a full turn is capped at 2π.
  if (sweep < 0.0) sweep = std::fmod(sweep, AcGe::kTwoPi) + AcGe::kTwoPi;
  if (sweep > AcGe::kTwoPi) sweep = AcGe::kTwoPi;
  endAng_ = startAng + sweep;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  AcGeVector3d u = b - a, v = c - a;
  AcGeVector3d n = u.crossProduct(v);
  // Comparing |u × v| with |u||v| tests the sine of the angle at a, independent of scale.
  // Collinear or coincident points give a zero-radius arc at a with no sweep, and the normal and
  // reference vector keep their previous values.
  if (n.length() <= AcGeContext::gTol.equalVector() * u.length() * v.length() || n.isZeroLength(AcGeTol(0, 0))) {
    center_ = a;
    radius_ = 0.0;
    startAng_ = endAng_ = 0.0;
    return *this;
  }
  // Work in the plane of the three points, with a at the origin, oriented so that the path
  // a-b-c runs counter-clockwise about the normal.
  AcGePlane plane(a, u, v);
  // In the plane's parameters a is (0,0) and b, c are their u,v coordinates; the 2D arc through
  // them supplies the centre and radius.
  AcGeCircArc2d arc2(plane.paramOf(a), plane.paramOf(b), plane.paramOf(c));
  AcGePoint3d centre = plane.evalPoint(arc2.center());
  AcGeVector3d nn = n.normal();
  set(centre, nn, a - centre, arc2.radius(), 0.0, 0.0);
  return setAngles(0.0, wrapFrom(paramOf(c), 0.0));
}

AcGePoint3d AcGeCircArc3d::evalPoint(double angle) const {
  // normal × refVec completes a right-handed in-plane frame, so angles increase counter-clockwise
  // about the normal.
  AcGeVector3d y = normal_.crossProduct(refVec_);
  return center_ + (refVec_ * std::cos(angle) + y * std::sin(angle)) * radius_;
}

AcGeVector3d AcGeCircArc3d::tangentAt(double angle) const {
  AcGeVector3d y = normal_.crossProduct(refVec_);
  // This is the derivative of evalPoint with respect to the angle, so its length is the radius
  // rather than 1.
  return (refVec_ * -std::sin(angle) + y * std::cos(angle)) * radius_;
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& p) const {
  AcGeVector3d v = p - center_;
  AcGeVector3d y = normal_.crossProduct(refVec_);
  // atan2 of the in-plane components ignores any offset along the normal; the result lies in
  // [startAng, startAng + 2π).
  return wrapFrom(std::atan2(v.dotProduct(y), v.dotProduct(refVec_)), startAng_);
}

bool AcGeCircArc3d::paramWithin(double angle, const AcGeTol& tol) const {
  double a = wrapFrom(angle, startAng_);
  // The point tolerance becomes an angle: 1e-10 on radius 100 allows 1e-12 radians past either
  // end. A zero radius gets no slack.
  double slack = radius_ > 0.0 ? tol.equalPoint() / radius_ : 0.0;
  // The second test accepts angles just before the start, which wrapFrom has moved to just under
  // start + 2π.
  return a <= endAng_ + slack || a >= startAng_ + AcGe::kTwoPi - slack;
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
  double angle = paramOf(p);
  if (!paramWithin(angle, tol)) return false;
  // The distance test rejects points at an accepted angle that lie off the circle or out of its
  // plane.
  return evalPoint(angle).distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& p) const {
  AcGeVector3d v = (p - center_).orthoProject(normal_);
  // A point on the axis is equally far from every point of the arc, so the start point is
  // returned.
  if (v.isZeroLength(AcGeTol(0, 0))) return startPoint();
  double a = paramOf(p);
  // paramOf never returns less than the start angle, so only the end needs checking. Outside the
  // sweep the nearer endpoint wins, with the start winning a tie.
  if (a <= endAng_) return evalPoint(a);
  AcGePoint3d s = startPoint(), e = endPoint();
  return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
}

AcGeCircArc2d AcGeCircArc3d::toPlane2d() const {
  AcGePlane pl(center_, refVec_, normal_.crossProduct(refVec_));
  // The plane's origin is the centre and its axes are refVec and normal × refVec, so the 2D arc is
  // centred at (0,0) and keeps the same angles.
  return AcGeCircArc2d(pl.paramOf(center_), radius_, startAng_, endAng_);
}

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& m) {
  AcGePoint3d c = center_;
  AcGeVector3d x = refVec_ * radius_, y = normal_.crossProduct(refVec_) * radius_;
  c.transformBy(m);
  x.transformBy(m);
  y.transformBy(m);
  // A mirror turns the arc's sense: the new normal x cross y keeps the angles valid.
  AcGeVector3d n = x.crossProduct(y);
  center_ = c;
  // The radius comes from the image of the scaled reference axis. The start and end angles are
  // left unchanged, which holds because the new reference vector is the image of the old one.
  radius_ = x.length();
  normal_ = n.normal();
  refVec_ = x.normal();
  return *this;
}
