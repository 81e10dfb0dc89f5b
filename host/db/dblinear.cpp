// Lines, rays, construction lines, circles, arcs and points.
#include <cmath>

#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"
#include "ge/gecurve.h"

// XLINE derives from RAY, so both share base_, dir_, setUnitDir and readLineGroup.
ACRX_DEFINE_MEMBERS(AcDbLine, AcDbCurve, "LINE")
ACRX_DEFINE_MEMBERS(AcDbRay, AcDbCurve, "RAY")
ACRX_DEFINE_MEMBERS(AcDbXline, AcDbRay, "XLINE")
ACRX_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, "CIRCLE")
ACRX_DEFINE_MEMBERS(AcDbArc, AcDbCurve, "ARC")
ACRX_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, "POINT")

using zr::db::pointOf;
using zr::db::vectorOf;

namespace {
constexpr double kTwoPi = 2.0 * M_PI;

Acad::ErrorStatus checkedNormal(const AcGeVector3d& n, AcGeVector3d& out) {
  // Non-finite or zero normals are refused and leave the stored normal unchanged; any other normal
  // is stored at unit length.
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  out = zr::db::safeNormal(n);
  return Acad::eOk;
}

// A new normal after a transform, and whether the transform mirrors the plane.
AcGeVector3d xformNormal(const AcGeMatrix3d& m, const AcGeVector3d& n) {
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(n, ax, ay);
  // The normal is the cross product of the transformed ECS axes, so a mirror flips it: mirroring x
  // about normal z maps the axes to (-1,0,0) and (0,1,0), whose cross product is (0,0,-1). Axes
  // that collapse onto one line give a zero product, which safeNormal turns into world z.
  return zr::db::safeNormal(zr::db::xformVector(m, ax).crossProduct(zr::db::xformVector(m, ay)));
}
// The "AcDbCircle" groups that circles and arcs share: thickness, centre in the circle's own
// coordinate system, radius, normal.
void writeCircleGroups(AcDbDxfFiler* f, const AcGePoint3d& center, double radius, double thickness,
                       const AcGeVector3d& normal) {
  f->writeSubclass("AcDbCircle");
  // Thickness and a world-z normal are left out unless the filer asks for default values.
  if (f->includesDefaultValues() || thickness != 0.0) f->writeDouble(39, thickness);
  // The centre is held in world coordinates and written in the ECS of the normal.
  f->writePoint3d(10, zr::db::worldToEcs(normal, center));
  f->writeDouble(40, radius);
  if (f->includesDefaultValues() || !zr::db::isDefaultNormal(normal)) f->writeVector3d(210, normal);
}

// Reads those groups; a radius that is not positive refuses the object.
Acad::ErrorStatus readCircleGroups(AcDbDxfFiler* f, AcGePoint3d& center, double& radius, double& thickness,
                                   AcGeVector3d& normal) {
  AcGePoint3d ecsCenter;
  // Reset first, so a list without 210 means world z; the centre is converted only after every
  // group has been read, because 210 may follow 10.
  normal = AcGeVector3d(0, 0, 1);
  const Acad::ErrorStatus es = zr::db::readSubclass(f, "AcDbCircle", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: ecsCenter = pointOf(it); break;
      case 40:
        // The negated test also refuses NaN; returning false with the error set stops
        // readSubclass.
        if (!(it.resval.rreal > 0.0)) {
          f->setError(Acad::eInvalidInput, "rayon " + std::to_string(it.resval.rreal) + " non positif");
          return false;
        }
        radius = it.resval.rreal;
        break;
      case 39: thickness = it.resval.rreal; break;
      case 210: normal = zr::db::safeNormal(vectorOf(it)); break;
      // Groups of other codes go back to readSubclass, which keeps them.
      default: return false;
    }
    return true;
  });
  // Radius and thickness keep their previous values when their groups are absent.
  center = zr::db::ecsToWorld(normal, ecsCenter);
  return es;
}
}  // namespace

// ---- Line ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  // A non-finite point is refused and the line is left unchanged.
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  start_ = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  end_ = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) { return checkedNormal(n, normal_); }

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m) {
  // The check comes before any change, so a refused matrix leaves the line as it was.
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  start_ = zr::db::xformPoint(m, start_);
  end_ = zr::db::xformPoint(m, end_);
  // Only the ends and the normal are transformed; thickness is unchanged.
  normal_ = xformNormal(m, normal_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
  // The curve runs from the start along end - start, which is no number for a line longer than
  // the largest double (-1e308 to 1e308): its box is then that of its ends.
  const Acad::ErrorStatus es = AcDbCurve::getGeomExtents(extents);
  // From (-1e308,0,0) to (1e308,0,0), the difference overflows to infinity, so the base box is not
  // finite and the ends are used instead.
  if (es == Acad::eOk && zr::db::isFinite(extents.minPoint()) && zr::db::isFinite(extents.maxPoint())) return es;
  extents.set(start_, end_);
  return Acad::eOk;
}

bool AcDbLine::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::line(start_, end_);
  return true;
}

AcDbCurve* AcDbLine::zrSubCurve(double p0, double p1) const {
  // p0 and p1 are distances from the start: start (0,0,0), end (10,0,0), p0 2 and p1 5 give
  // (2,0,0) to (5,0,0). A zero-length line gives null; the caller owns the new line.
  const double len = start_.distanceTo(end_);
  if (len <= 0.0) return nullptr;
  const AcGeVector3d d = (end_ - start_) / len;
  auto* l = new AcDbLine(start_ + d * p0, start_ + d * p1);
  l->normal_ = normal_;
  l->thickness_ = thickness_;
  return l;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const {
  const AcGeVector3d d = end_ - start_;
  if (d.isZeroLength()) return Acad::eDegenerateGeometry;
  // To the right of the direction of travel, seen from the normal.
  AcGeVector3d side = d.crossProduct(normal_);
  // A line running along its normal has no side and is refused.
  if (side.isZeroLength()) return Acad::eDegenerateGeometry;
  side = side / side.length() * offset;
  auto* l = new AcDbLine(start_ + side, end_ + side);
  l->setPropertiesFrom(this);
  l->normal_ = normal_;
  curves.append(l);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbLine");
  if (f->includesDefaultValues() || thickness_ != 0.0) f->writeDouble(39, thickness_);
  // Line ends are written in world coordinates, unlike a circle's centre.
  f->writePoint3d(10, start_);
  f->writePoint3d(11, end_);
  if (f->includesDefaultValues() || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDbLine", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: start_ = pointOf(it); break;
      case 11: end_ = pointOf(it); break;
      case 39: thickness_ = it.resval.rreal; break;
      case 210: normal_ = zr::db::safeNormal(vectorOf(it)); break;
      // Groups of other codes go back to readSubclass to be kept.
      default: return false;
    }
    return true;
  });
}

// ---- Ray and construction line ---------------------------------------------------------------

void AcDbRay::setUnitDir(const AcGeVector3d& v) {
  // A zero vector leaves the old direction in place.
  if (v.isZeroLength()) return;
  // A direction already of unit length is kept as given (a file read back stays the same).
  const double len = v.length();
  dir_ = std::fabs(len - 1.0) <= 1e-12 ? v : v / len;
}

Acad::ErrorStatus AcDbRay::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // The tip is taken before base_ changes; the new direction is the tip minus the new base, made
  // unit again, so it follows the transform but keeps length 1.
  const AcGePoint3d tip = zr::db::xformPoint(m, base_ + dir_);
  base_ = zr::db::xformPoint(m, base_);
  setUnitDir(tip - base_);
  return Acad::eOk;
}

// Rays and construction lines are unbounded and have no box.
Acad::ErrorStatus AcDbRay::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

bool AcDbRay::readLineGroup(AcDbDxfFiler* f, const resbuf& it) {
  if (it.restype == 10) base_ = pointOf(it);
  // Code 10 is taken; any code other than 10 and 11 is reported as not the class's and is kept.
  if (it.restype != 11) return it.restype == 10;
  // A file's line without a direction is no line: it is kept as read.
  if (vectorOf(it).isZeroLength() && f->filerType() == AcDbDxfFiler::kFileFiler) {
    f->setError(Acad::eInvalidInput, "direction nulle");
    return false;
  }
  setUnitDir(vectorOf(it));
  return true;
}

bool AcDbRay::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::ray(base_, dir_);
  return true;
}

bool AcDbXline::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::xline(base_, dir_);
  return true;
}

Acad::ErrorStatus AcDbRay::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbRay");
  f->writePoint3d(10, base_);
  f->writeVector3d(11, dir_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbRay::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDbRay", [&](const resbuf& it) { return readLineGroup(f, it); });
}

Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* f) const {
  // Calls AcDbCurve rather than AcDbRay, so only the AcDbXline subclass carries the point and
  // direction.
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbXline");
  f->writePoint3d(10, base_);
  f->writeVector3d(11, dir_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbXline::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // Reads only the AcDbXline subclass; no AcDbRay groups are expected before it.
  return zr::db::readSubclass(f, "AcDbXline", [&](const resbuf& it) { return readLineGroup(f, it); });
}

// ---- Circle --------------------------------------------------------------------------------

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : center_(center), radius_(radius > 0 ? radius : 1.0), normal_(zr::db::safeNormal(normal)) {}

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  // Zero, negative, NaN and infinite radii are refused.
  if (!(r > 0.0) || !std::isfinite(r)) return Acad::eInvalidInput;
  radius_ = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) { return checkedNormal(n, normal_); }

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // A non-uniform scale gives the geometric mean: scaling x by 2 and y by 8 multiplies the radius
  // by 4. A matrix that flattens the plane gives 0 and is refused.
  const double s = zr::db::planeScale(m, normal_);
  if (!(s > 0.0)) return Acad::eInvalidInput;
  center_ = zr::db::xformPoint(m, center_);
  radius_ *= s;
  const bool wasFlat = zr::db::isDefaultNormal(normal_);
  normal_ = xformNormal(m, normal_);
  // A mirrored circle in the plan keeps its normal at +z, as arcs do below.
  if (wasFlat && normal_.z < 0) normal_ = -normal_;
  return Acad::eOk;
}

bool AcDbCircle::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::circle(center_, normal_, radius_);
  return true;
}

AcDbCurve* AcDbCircle::zrSubCurve(double p0, double p1) const {
  // p0 and p1 are angles, which the arc constructor normalizes; the caller owns the arc.
  auto* a = new AcDbArc(center_, normal_, radius_, p0, p1);
  return a;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const {
  // A radius of 5 with an offset of -5 gives 0 and is refused.
  if (!(radius_ + offset > 0.0)) return Acad::eDegenerateGeometry;
  auto* c = new AcDbCircle(center_, normal_, radius_ + offset);
  c->setPropertiesFrom(this);
  curves.append(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeCircleGroups(f, center_, radius_, thickness_, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  return readCircleGroups(f, center_, radius_, thickness_, normal_);
}

// ---- Arc -----------------------------------------------------------------------------------

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d(0, 0, 1), radius, startAngle, endAngle) {}

// A non-positive radius becomes 1, and both angles are brought into [0, 2pi).
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : center_(center),
      radius_(radius > 0 ? radius : 1.0),
      startAngle_(zr::db::normalizeAngle(startAngle)),
      endAngle_(zr::db::normalizeAngle(endAngle)),
      normal_(zr::db::safeNormal(normal)) {}

Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!(r > 0.0) || !std::isfinite(r)) return Acad::eInvalidInput;
  radius_ = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
  // takeAngle reads and writes the same variable; on refusal the stored angle is unchanged.
  if (!zr::db::takeAngle(a, a)) return Acad::eInvalidInput;
  startAngle_ = zr::db::normalizeAngle(a);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
  if (!zr::db::takeAngle(a, a)) return Acad::eInvalidInput;
  endAngle_ = zr::db::normalizeAngle(a);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) { return checkedNormal(n, normal_); }

double AcDbArc::sweep() const {
  // Start 350° and end 10° give normalize(-340°) = 20°; equal angles give a full turn.
  double s = zr::db::normalizeAngle(endAngle_ - startAngle_);
  return s <= 0.0 ? kTwoPi : s;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  const double s = zr::db::planeScale(m, normal_);
  if (!(s > 0.0)) return Acad::eInvalidInput;
  // Carry the two ends through the transform and rebuild the angles about the new normal.
  const AcGeCircArc3d before = zrGeArc();
  const double sw = sweep();
  const AcGePoint3d a = zr::db::xformPoint(m, before.evalPoint(startAngle_));
  // The midpoint tells which way the arc runs after a mirror.
  const AcGePoint3d mid = zr::db::xformPoint(m, before.evalPoint(startAngle_ + 0.5 * sw));
  const AcGePoint3d b = zr::db::xformPoint(m, before.evalPoint(startAngle_ + sw));
  center_ = zr::db::xformPoint(m, center_);
  radius_ *= s;
  const bool wasFlat = zr::db::isDefaultNormal(normal_);
  normal_ = xformNormal(m, normal_);
  // A mirrored arc of the plan stays in the plan (normal +z), running the other way round.
  if (wasFlat && normal_.z < 0) normal_ = -normal_;
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  // Angles are measured about the new centre in the ECS of the new normal.
  auto angleOf = [&](const AcGePoint3d& p) {
    const AcGeVector3d v = p - center_;
    return zr::db::normalizeAngle(std::atan2(v.dotProduct(ay), v.dotProduct(ax)));
  };
  startAngle_ = angleOf(a);
  endAngle_ = angleOf(b);
  // A mirror turns the arc the other way round: keep it counter-clockwise.
  const double midAngle = angleOf(mid);
  // Mirroring the plan arc 0°–90° in x sends the start to 180°, the end to 90° and the midpoint to
  // 135°. normalize(135−180) = 315° exceeds normalize(90−180) = 270°, so the ends swap to
  // 90°–180°, which holds 135°.
  if (zr::db::normalizeAngle(midAngle - startAngle_) > zr::db::normalizeAngle(endAngle_ - startAngle_)) {
    std::swap(startAngle_, endAngle_);
  }
  return Acad::eOk;
}

AcGeCircArc3d AcDbArc::zrGeArc() const {
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  // The end is given as start plus sweep, so it stays above the start when endAngle_ has wrapped
  // past 0.
  return AcGeCircArc3d(center_, zr::db::safeNormal(normal_), ax, radius_, startAngle_, startAngle_ + sweep());
}

bool AcDbArc::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::arc(zrGeArc());
  return true;
}

AcDbCurve* AcDbArc::zrSubCurve(double p0, double p1) const { return new AcDbArc(center_, normal_, radius_, p0, p1); }

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const {
  if (!(radius_ + offset > 0.0)) return Acad::eDegenerateGeometry;
  // The angles are kept; only the radius changes.
  auto* a = new AcDbArc(center_, normal_, radius_ + offset, startAngle_, endAngle_);
  a->setPropertiesFrom(this);
  curves.append(a);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeCircleGroups(f, center_, radius_, thickness_, normal_);
  f->writeSubclass("AcDbArc");
  // Angles in degrees in a file, radians in entity lists (as the host's lists give them).
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  // For files, degrees go through startDeg_ and endDeg_, which dxfInFields fills with the degrees
  // read and the angle taken from them.
  f->writeDouble(50, file ? startDeg_.toDegrees(startAngle_) : startAngle_);
  f->writeDouble(51, file ? endDeg_.toDegrees(endAngle_) : endAngle_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // The circle groups come first; an error there stops the read before the arc subclass.
  es = readCircleGroups(f, center_, radius_, thickness_, normal_);
  if (es != Acad::eOk) return es;
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  return zr::db::readSubclass(f, "AcDbArc", [&](const resbuf& it) {
    double a = 0.0;
    // A refused angle returns false with the filer's error set, which stops readSubclass.
    if ((it.restype == 50 || it.restype == 51) && !zr::db::readAngle(f, it.resval.rreal, a)) return false;
    if (it.restype == 50) {
      startAngle_ = zr::db::normalizeAngle(a);
      // Only file reads are remembered, with the raw degrees and the normalized angle.
      if (file) startDeg_.remember(it.resval.rreal, startAngle_);
    }
    if (it.restype == 51) {
      endAngle_ = zr::db::normalizeAngle(a);
      if (file) endDeg_.remember(it.resval.rreal, endAngle_);
    }
    // Other codes are left to be kept.
    return it.restype == 50 || it.restype == 51;
  });
}

// ---- Point ---------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) { return checkedNormal(n, normal_); }

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  // ecsRotation_ and thickness are not changed by the transform.
  normal_ = xformNormal(m, normal_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const {
  // A point's box is its single position.
  extents.set(position_, position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbPoint");
  // The position is written in world coordinates, not in the ECS of the normal.
  f->writePoint3d(10, position_);
  if (f->includesDefaultValues() || thickness_ != 0.0) f->writeDouble(39, thickness_);
  if (f->includesDefaultValues() || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  if (f->includesDefaultValues() || ecsRotation_ != 0.0) f->writeDouble(50, ecsRotation_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDbPoint", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: position_ = pointOf(it); break;
      case 39: thickness_ = it.resval.rreal; break;
      case 210: normal_ = zr::db::safeNormal(vectorOf(it)); break;
      case 50: ecsRotation_ = it.resval.rreal; break;
      // Groups of other codes go back to readSubclass to be kept.
      default: return false;
    }
    return true;
  });
}
