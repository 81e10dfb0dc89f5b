// Curves: the curve operations every curve entity answers (parameters, points, distances,
// derivatives, closest points, offsets, splitting, area).
//
// Parameters follow the host: a line's parameter is the distance from its start point, an
// arc's and a circle's the angle in radians from the arc's x axis, a polyline's the vertex
// index plus the fraction of the segment (a point of segment i at 0.25 of its length has
// parameter i + 0.25 for a straight segment; along an arc segment the fraction is of the arc's
// angle), a spline's the knot value.
#pragma once

#include <memory>

#include "db/dbmain.h"
#include "ge/gearrays.h"

class AcGePlane;
using AcDbVoidPtrArray = AcArray<void*>;
namespace zr::ge {
class Curve;
}

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);
  AcDbCurve();
  ~AcDbCurve() override;

  virtual bool isClosed() const;
  virtual bool isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  // eInvalidInput for a parameter outside [start, end] (beyond a small tolerance).
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  // eInvalidInput when the point is not on the curve (within 1e-6 relative).
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const;
  // The point of the curve nearest to `given`; with extend, lines and arcs count as extended
  // (a line infinite, an arc the whole circle).
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                              bool extend = false) const;
  // The same seen along `direction` (the curve and the point projected on the plane normal to it).
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                              AcGePoint3d& onCurve, bool extend = false) const;
  // New curves (not in a database; the caller deletes them) at `offset` to the right of the
  // direction of travel for a positive offset seen from the curve's normal (a circle: outward).
  virtual Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const;
  // New curves (deleted by the caller) between consecutive split parameters or points; values
  // outside the curve or repeated are ignored.
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const;
  // Area enclosed by the curve closed by a straight segment from end to start, >= 0.
  virtual Acad::ErrorStatus getArea(double& area) const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  // Internal: the curve as a geometry-library curve, in the curve's own parameters (false for
  // a curve with nothing to measure, such as a polyline without vertices).
  virtual bool zrGeCurve(zr::ge::Curve& out) const;
  // Internal: a new curve of the stretch from p0 to p1 (p1 beyond the end parameter wraps
  // around a closed curve); null when the class cannot make one.
  virtual AcDbCurve* zrSubCurve(double p0, double p1) const;
  // Internal: the curve's parameter period (closed curves), 0 otherwise.
  virtual double zrPeriod() const;
  // Internal: the curve of zrGeCurve, null when it has nothing to measure. Built once and kept
  // while the entity is in a database and not open for write (profiles sample an alignment at
  // every station); otherwise built into `scratch` at each call. The kept curve is dropped when
  // the entity or one of its vertex objects is opened for write, closed or restored by undo,
  // and when it is the oldest of kZrKeptCurves kept ones: walking a whole drawing (extents,
  // picks) does not keep a second copy of every curve.
  const zr::ge::Curve* zrCurve(zr::ge::Curve& scratch) const;
  void zrNoteChange() override;
  static constexpr int kZrKeptCurves = 256;

 private:
  void dropKeptCurve() const;

  mutable std::unique_ptr<zr::ge::Curve> kept_;
  mutable int keptSlot_ = -1;  // its place among the kept curves
};
