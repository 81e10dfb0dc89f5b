// Circular arcs of the plane and their intersections with lines and arcs.
#include "ge/gearc2d.h"

#include "ge/gegbl.h"

namespace {

// Brings a into [from, from + 2pi).
double wrapFrom(double a, double from) {
  double r = std::fmod(a - from, AcGe::kTwoPi);
  if (r < 0.0) r += AcGe::kTwoPi;
  if (r >= AcGe::kTwoPi) r = 0.0;
  return from + r;
}

}  // namespace

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius) { set(center, radius); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAng, double endAng,
                             const AcGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) { set(a, b, c); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, bool bulgeFlag) {
  set(start, end, bulge, bulgeFlag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius) {
  return set(center, radius, 0.0, AcGe::kTwoPi);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                                  const AcGeVector2d& refVec, bool isClockWise) {
  center_ = center;
  radius_ = std::fabs(radius);
  clockwise_ = isClockWise;
  setRefVec(refVec);
  return setAngles(startAng, endAng);
}

void AcGeCircArc2d::setRefVec(const AcGeVector2d& v) {
  refVec_ = v.isZeroLength() ? AcGeVector2d::kXAxis : v.normal();
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng) {
  startAng_ = startAng;
  double sweep = endAng - startAng;
  if (sweep < 0.0) sweep = std::fmod(sweep, AcGe::kTwoPi) + AcGe::kTwoPi;
  if (sweep > AcGe::kTwoPi) sweep = AcGe::kTwoPi;
  endAng_ = startAng + sweep;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
  // Circumcentre from the perpendicular bisectors, computed relative to a to keep precision
  // for survey coordinates.
  AcGeVector2d u = b - a, v = c - a;
  double d = 2.0 * u.crossProduct(v);
  if (std::fabs(d) <= AcGeContext::gTol.equalVector() * u.length() * v.length() || d == 0.0) {
    center_ = a;
    radius_ = 0.0;
    startAng_ = endAng_ = 0.0;
    return *this;
  }
  double uu = u.lengthSqrd(), vv = v.lengthSqrd();
  AcGeVector2d off((v.y * uu - u.y * vv) / d, (u.x * vv - v.x * uu) / d);
  center_ = a + off;
  radius_ = off.length();
  clockwise_ = d < 0.0;  // b to the right of a->c means the path a-b-c turns clockwise
  // Angles count from the start point: [0, sweep].
  setRefVec(a - center_);
  startAng_ = 0.0;
  endAng_ = 0.0;
  return setAngles(0.0, paramOf(c));
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, bool) {
  AcGeVector2d chord = end - start;
  double len = chord.length();
  if (bulge == 0.0 || len == 0.0) {
    center_ = start;
    radius_ = 0.0;
    startAng_ = endAng_ = 0.0;
    return *this;
  }
  // Sagitta h = bulge * len / 2; the centre lies on the bisector at (1/b - b) * len / 4 to the
  // left of the chord (for a counter-clockwise arc).
  double b = bulge;
  AcGePoint2d mid = start + chord * 0.5;
  AcGeVector2d left = chord.perpVector() / len;
  double k = (1.0 / b - b) * len / 4.0;
  center_ = mid + left * k;
  radius_ = std::fabs(len * (b + 1.0 / b) / 4.0);
  clockwise_ = b < 0.0;
  // Angles count from the start point, so that setAngles(0, s) keeps the arc starting there.
  setRefVec(start - center_);
  startAng_ = 0.0;
  endAng_ = 4.0 * std::atan(std::fabs(b));
  return *this;
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const { return startPoint().isEqualTo(endPoint(), tol); }

AcGePoint2d AcGeCircArc2d::evalPoint(double angle) const {
  double a = clockwise_ ? -angle : angle;
  AcGeVector2d v = refVec_;
  v.rotateBy(a);
  return center_ + v * radius_;
}

AcGeVector2d AcGeCircArc2d::tangentAt(double angle) const {
  double a = clockwise_ ? -angle : angle;
  AcGeVector2d v = refVec_;
  v.rotateBy(a);
  AcGeVector2d t = v.perpVector() * radius_;
  return clockwise_ ? -t : t;
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& p) const {
  AcGeVector2d v = p - center_;
  double a = std::atan2(refVec_.crossProduct(v), refVec_.dotProduct(v));
  if (clockwise_) a = -a;
  return wrapFrom(a, startAng_);
}

bool AcGeCircArc2d::paramWithin(double angle, const AcGeTol& tol) const {
  double a = wrapFrom(angle, startAng_);
  double slack = radius_ > 0.0 ? tol.equalPoint() / radius_ : 0.0;
  if (a <= endAng_ + slack) return true;
  // Just before the start, seen as almost a full turn after it.
  return a >= startAng_ + AcGe::kTwoPi - slack;
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
  if (std::fabs(p.distanceTo(center_) - radius_) > tol.equalPoint()) return false;
  return paramWithin(paramOf(p), tol);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& p) const {
  if (p.isEqualTo(center_, AcGeTol(0.0, 0.0))) return startPoint();
  double a = paramOf(p);
  if (a <= endAng_) return evalPoint(a);
  AcGePoint2d s = startPoint(), e = endPoint();
  return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
}

double AcGeCircArc2d::segmentArea() const {
  double s = sweep();
  double area = 0.5 * radius_ * radius_ * (s - std::sin(s));
  return clockwise_ ? -area : area;
}

bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  n = 0;
  AcGeVector2d dir = line.direction();
  double len = dir.length();
  if (len == 0.0 || radius_ <= 0.0) return false;
  // Foot of the centre on the carrying line, and the half chord around it.
  double tf = line.paramOf(center_);
  AcGePoint2d foot = line.evalPoint(tf);
  double d = foot.distanceTo(center_);
  AcGePoint2d cand[2];
  double candT[2];
  int m = 0;
  if (std::fabs(d - radius_) <= tol.equalPoint()) {
    // Tangency: the foot, pulled onto the circle.
    cand[0] = d > 0.0 ? center_ + (foot - center_) * (radius_ / d) : foot;
    candT[0] = tf;
    m = 1;
  } else if (d < radius_) {
    double half = std::sqrt((radius_ - d) * (radius_ + d)) / len;  // in parameter units
    candT[0] = tf - half;
    candT[1] = tf + half;
    cand[0] = line.evalPoint(candT[0]);
    cand[1] = line.evalPoint(candT[1]);
    m = 2;
  }
  for (int i = 0; i < m; ++i) {
    if (!line.paramWithin(candT[i], tol) || !paramWithin(paramOf(cand[i]), tol)) continue;
    (n == 0 ? p1 : p2) = cand[i];
    ++n;
  }
  return n > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  n = 0;
  if (radius_ <= 0.0 || arc.radius_ <= 0.0) return false;
  AcGeVector2d cc = arc.center_ - center_;
  double d = cc.length();
  double r1 = radius_, r2 = arc.radius_;
  double eps = tol.equalPoint();
  if (d <= eps && std::fabs(r1 - r2) <= eps) return false;  // the same circle
  if (d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps || d <= eps) return false;
  AcGeVector2d u = cc / d;
  // Distance a from the first centre to the radical line, h the half chord.
  double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  double h2 = r1 * r1 - a * a;
  AcGePoint2d cand[2];
  int m = 0;
  bool outerTangent = std::fabs(d - (r1 + r2)) <= eps;
  bool innerTangent = std::fabs(d - std::fabs(r1 - r2)) <= eps;
  if (outerTangent || innerTangent || h2 <= 0.0) {
    // One touching point on the line of centres.
    double along = a;
    if (outerTangent) along = r1;
    else if (innerTangent) along = r1 >= r2 ? r1 : -r1;
    cand[0] = center_ + u * along;
    m = 1;
  } else {
    double h = std::sqrt(h2);
    AcGePoint2d base = center_ + u * a;
    cand[0] = base + u.perpVector() * h;
    cand[1] = base - u.perpVector() * h;
    m = 2;
  }
  for (int i = 0; i < m; ++i) {
    if (!paramWithin(paramOf(cand[i]), tol) || !arc.paramWithin(arc.paramOf(cand[i]), tol)) continue;
    (n == 0 ? p1 : p2) = cand[i];
    ++n;
  }
  return n > 0;
}

AcGeCircArc2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& m) {
  AcGePoint2d c = center_;
  c.transformBy(m);
  AcGeVector2d ref = refVec_;
  ref.transformBy(m);
  double scale = ref.length();
  bool flips = m.det() < 0.0;
  center_ = c;
  radius_ *= scale;
  setRefVec(ref);
  if (flips) clockwise_ = !clockwise_;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::reverseParam() {
  // The same point set run the other way: flip the sense and measure from the old end.
  AcGePoint2d e = endPoint();
  double sw = sweep();
  AcGeVector2d ref = e - center_;
  setRefVec(ref);
  clockwise_ = !clockwise_;
  startAng_ = 0.0;
  endAng_ = sw;
  return *this;
}

bool AcGeLinearEnt2d::intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                                    const AcGeTol& tol) const {
  return arc.intersectWith(*this, n, p1, p2, tol);
}
