// Traces, 3D faces and viewports.
#include <cmath>

#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"

// The third argument is the type name that AcDbObject::dxfOut writes as group 0, by way of
// isA()->dxfName().
ACRX_DEFINE_MEMBERS(AcDbTrace, AcDbEntity, "TRACE")
ACRX_DEFINE_MEMBERS(AcDbFace, AcDbEntity, "3DFACE")
ACRX_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, "VIEWPORT")

using zr::db::pointOf;
using zr::db::vectorOf;

// ---- Trace ---------------------------------------------------------------------------------

AcDbTrace::AcDbTrace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
    : pts_{p0, p1, p2, p3} {}

Acad::ErrorStatus AcDbTrace::getPointAt(uint16_t index, AcGePoint3d& p) const {
  // The index is unsigned, so only the upper bound needs a check; indices 0 to 3 are valid.
  if (index > 3) return Acad::eInvalidIndex;
  p = pts_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::setPointAt(uint16_t index, const AcGePoint3d& p) {
  if (index > 3) return Acad::eInvalidIndex;
  // A point with a NaN or infinite coordinate is refused, and the corner keeps its old value.
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  pts_[index] = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::setNormal(const AcGeVector3d& n) {
  // A zero or non-finite vector has no direction, so it is refused before safeNormal runs, and the
  // stored normal stays as it was.
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::transformBy(const AcGeMatrix3d& m) {
  // The matrix is checked before any corner moves, so a refused transform leaves the trace as it
  // was.
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  for (AcGePoint3d& p : pts_) p = zr::db::xformPoint(m, p);
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  // The normal is not transformed as a vector. The two ECS axes are transformed and crossed
  // instead, which gives the normal of the transformed plane even under uneven scaling. Example:
  // axes (1,0,0) and (0,1,0), with X scaled by 2, become (2,0,0) and (0,1,0). Their cross product
  // is (0,0,2), normalized to (0,0,1).
  normal_ = zr::db::safeNormal(zr::db::xformVector(m, ax).crossProduct(zr::db::xformVector(m, ay)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  for (const AcGePoint3d& p : pts_) extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbTrace");
  // Corners in the trace's own coordinate system.
  for (int i = 0; i < 4; ++i) f->writePoint3d(10 + i, zr::db::worldToEcs(normal_, pts_[i]));
  // A thickness of 0 and the default normal are written only when the filer asks for default
  // values.
  if (f->includesDefaultValues() || thickness_ != 0.0) f->writeDouble(39, thickness_);
  if (f->includesDefaultValues() || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbTrace::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // The normal is reset first because group 210 may be missing. It may also follow the corners, so
  // they are converted to world only after every group is read.
  normal_ = AcGeVector3d(0, 0, 1);
  AcGePoint3d ecs[4];
  es = zr::db::readSubclass(f, "AcDbTrace", [&](const resbuf& it) {
    // Codes 10 to 13 map to corners 0 to 3; for example, group 12 fills ecs[2].
    if (it.restype >= 10 && it.restype <= 13) ecs[it.restype - 10] = pointOf(it);
    if (it.restype == 39) thickness_ = it.resval.rreal;
    if (it.restype == 210) normal_ = zr::db::safeNormal(vectorOf(it));
    return (it.restype >= 10 && it.restype <= 13) || it.restype == 39 || it.restype == 210;
  });
  // The corners go back from the trace's own coordinate system to world, using the normal that was
  // read. This reverses the worldToEcs in dxfOutFields.
  for (int i = 0; i < 4; ++i) pts_[i] = zr::db::ecsToWorld(normal_, ecs[i]);
  return es;
}

// ---- 3D face -------------------------------------------------------------------------------

AcDbFace::AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                   bool e0, bool e1, bool e2, bool e3)
    : pts_{p0, p1, p2, p3}, invisible_((e0 ? 0 : 1) | (e1 ? 0 : 2) | (e2 ? 0 : 4) | (e3 ? 0 : 8)) {}

// A triangle is stored as a quad whose fourth corner repeats the third.
AcDbFace::AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, bool e0, bool e1, bool e2,
                   bool e3)
    : AcDbFace(p0, p1, p2, p2, e0, e1, e2, e3) {}

Acad::ErrorStatus AcDbFace::getVertexAt(uint16_t index, AcGePoint3d& p) const {
  if (index > 3) return Acad::eInvalidIndex;
  p = pts_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(uint16_t index, const AcGePoint3d& p) {
  if (index > 3) return Acad::eInvalidIndex;
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  pts_[index] = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(uint16_t index, bool& visible) const {
  if (index > 3) return Acad::eInvalidIndex;
  // Bit i of invisible_ is set when edge i is hidden. Example: e1 and e3 false in the constructor
  // give 2|8 = 10 (binary 1010), so edges 1 and 3 read as invisible and edges 0 and 2 as visible.
  visible = (invisible_ & (1 << index)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(uint16_t index) {
  if (index > 3) return Acad::eInvalidIndex;
  invisible_ &= ~(1 << index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(uint16_t index) {
  if (index > 3) return Acad::eInvalidIndex;
  invisible_ |= 1 << index;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // A face has no normal or ECS, so only its world corners move.
  for (AcGePoint3d& p : pts_) p = zr::db::xformPoint(m, p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  for (const AcGePoint3d& p : pts_) extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbFace");
  for (int i = 0; i < 4; ++i) f->writePoint3d(10 + i, pts_[i]);
  // Group 70 is left out when every edge is visible, which matches the reset to 0 in dxfInFields.
  if (f->includesDefaultValues() || invisible_ != 0) f->writeInt16(70, int16_t(invisible_));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  bool haveFourth = false;
  invisible_ = 0;
  es = zr::db::readSubclass(f, "AcDbFace", [&](const resbuf& it) {
    if (it.restype >= 10 && it.restype <= 13) pts_[it.restype - 10] = pointOf(it);
    if (it.restype == 13) haveFourth = true;
    // Only the low four bits are kept, one for each edge; a value of 19 becomes 3.
    if (it.restype == 70) invisible_ = it.resval.rint & 15;
    return (it.restype >= 10 && it.restype <= 13) || it.restype == 70;
  });
  // Without group 13 the face is a triangle, and its fourth corner copies the third, as in the
  // three-point constructor. This runs after all groups are read, so the order of 12 and 13 does
  // not matter.
  if (!haveFourth) pts_[3] = pts_[2];
  return es;
}

// ---- Viewport ------------------------------------------------------------------------------

Acad::ErrorStatus AcDbViewport::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // Only the center moves. Width and height are not scaled, so the extents keep their size.
  center_ = zr::db::xformPoint(m, center_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::getGeomExtents(AcDbExtents& extents) const {
  // The box is centered on center_ and has no depth. Example: center (10,5,0), width 4 and height
  // 2 give (8,4,0) to (12,6,0).
  extents.set(center_ - AcGeVector3d(width_ / 2, height_ / 2, 0), center_ + AcGeVector3d(width_ / 2, height_ / 2, 0));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbViewport");
  // Every viewport field is written, default or not.
  f->writePoint3d(10, center_);
  f->writeDouble(40, width_);
  f->writeDouble(41, height_);
  f->writeInt16(68, status_);
  f->writeInt16(69, number_);
  f->writePoint2d(12, viewCenter_);
  f->writeDouble(45, viewHeight_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // Nothing is reset before reading, so a field with no group in the input keeps its earlier
  // value.
  return zr::db::readSubclass(f, "AcDbViewport", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: center_ = pointOf(it); break;
      case 40: width_ = it.resval.rreal; break;
      case 41: height_ = it.resval.rreal; break;
      case 68: status_ = it.resval.rint; break;
      case 69: number_ = it.resval.rint; break;
      // Group 12 arrives as a point, and only its X and Y are kept.
      case 12: viewCenter_ = AcGePoint2d(it.resval.rpoint[0], it.resval.rpoint[1]); break;
      case 45: viewHeight_ = it.resval.rreal; break;
      default: return false;  // the view's other settings are kept as read
    }
    return true;
  });
}
