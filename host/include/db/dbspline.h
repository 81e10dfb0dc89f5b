// Splines (SPLINE): NURBS curves given by degree, knots, control points and weights, or by
// fit points.
#pragma once

#include "db/dbcurve.h"
#include "db/vectormemo.h"
#include "ge/gearrays.h"

class AcDbSpline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSpline);
  AcDbSpline() = default;
  // A non-rational spline of the control points; knots empty: uniform clamped knots.
  AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
             const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol = 0.0,
             double knotTol = 0.0);

  // eInvalidInput when the data are inconsistent (knot count != control points + degree + 1,
  // weights neither empty nor one per control point, a non-positive weight, decreasing knots,
  // degree outside 1..25 or fewer than degree + 1 control points).
  Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                 AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
  Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                 const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);
  int degree() const { return degree_; }
  bool isRational() const { return rational_; }
  bool isClosed() const override { return closed_; }
  bool isPeriodic() const override { return periodic_; }
  int numControlPoints() const { return controlPoints_.length(); }
  Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& p) const;
  Acad::ErrorStatus setControlPointAt(int index, const AcGePoint3d& p);
  int numFitPoints() const { return fitPoints_.length(); }
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& p) const;
  // Fit data kept as given (group 11); the curve itself comes from the control points. A spline
  // read from fit points alone is written back from them alone.
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  AcGeVector3d normal() const { return normal_; }

  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  // The exact curve, for the operations not listed below.
  bool zrGeCurve(zr::ge::Curve& out) const override;
  // Area of the curve sampled 32 times per knot span (a chord error well below drawing
  // precision for survey-sized curves), closed by its chord.
  Acad::ErrorStatus getArea(double& area) const override;
  // Exact, through the geometry library's NURBS curves (dbspline_ge.cpp), as are intersections
  // with a spline on either side.
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      bool extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                      AcGePoint3d& onCurve, bool extend = false) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  // The curve sampled within `tolerance` (chord height), start and end included.
  void zrSample(double tolerance, std::vector<AcGePoint3d>& points, std::vector<double>* params = nullptr) const;

 private:
  int degree_ = 3;
  bool rational_ = false, closed_ = false, periodic_ = false;
  AcGePoint3dArray controlPoints_;
  AcGeDoubleArray knots_, weights_;
  AcGePoint3dArray fitPoints_;
  double controlPtTol_ = 1e-10, knotTol_ = 1e-10, fitTol_ = 1e-10;
  int otherFlags_ = 8;  // bits of group 70 beyond closed, periodic and rational: planar unless read
  // Read from fit points alone: written back so (with the degree read), until the control
  // points are set.
  bool fitOnly_ = false;
  int fitDegree_ = 3;
  AcGeVector3d startTangent_, endTangent_;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  zr::db::VectorMemo normalRead_;  // 210 as a file gave it
};
