// Lightweight polylines (LWPOLYLINE): 2D vertices with bulges and widths in the plane of the
// normal at an elevation.
#pragma once

#include <vector>

#include "db/dbcurve.h"
#include "db/dbfinite.h"
#include "ge/gepnt2d.h"

class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;

class AcDbPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline() = default;
  explicit AcDbPolyline(unsigned int reserved) { vertices_.reserve(reserved); }

  unsigned int numVerts() const { return unsigned(vertices_.size()); }
  // Inserts a vertex before `index` (index == numVerts() appends); eInvalidIndex beyond.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);  // keeps the first numVerts when reuse
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // One width for the whole polyline (group 43); eNotApplicable when widths differ.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);
  bool isOnlyLines() const;
  // Takes the vertices (positions, bulges, widths), closure, elevation, normal, thickness,
  // linetype generation and properties of a simple 2D polyline (AcDb2dPolyline of type
  // k2dSimplePoly). With transferId this polyline also takes the source's place in the database
  // (handOverTo: id, handle, extended data and extension dictionary), the source's vertices are
  // erased and the source object deleted (`source` then points at this polyline); the source
  // must then be open for write and this polyline new. eNotApplicable for another entity or
  // kind of polyline (nothing changed).
  Acad::ErrorStatus convertFrom(AcDbEntity*& source, bool transferId = true);

  bool isClosed() const override { return closed_; }
  void setClosed(bool closed) { closed_ = closed; }
  // Group 70 bit 128: linetype generated along the whole polyline.
  bool hasPlinegen() const { return plinegen_; }
  void setPlinegen(bool on) { plinegen_ = on; }
  double elevation() const { return elevation_; }
  void setElevation(double e) { if (!zr::db::isFinite(e)) return; elevation_ = e; }
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);

  // Segment i runs from vertex i to vertex i + 1 (to vertex 0 for the closing segment).
  // kCoincident for a zero-length segment, kPoint for a single-vertex polyline, kEmpty when
  // there are none; eInvalidIndex past the last segment.
  SegType segType(unsigned int index) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& seg) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  // The segment in plain numbers (always available): ends in the polyline's plane; for an arc
  // its centre, radius and signed sweep (positive counter-clockwise about the normal).
  struct Segment {
    AcGePoint2d start, end;
    double bulge = 0.0;
    AcGePoint2d center;
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
  };
  Acad::ErrorStatus getSegment(unsigned int index, Segment& seg) const;
  unsigned int numSegments() const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  // One polyline per call, with as many vertices (vertices moved to where the offset sides
  // meet; a vertex repeating the one before it, a side of no length, takes that vertex's offset);
  // eDegenerateGeometry when an arc would shrink to nothing or fewer than two distinct vertices
  // are left.
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;

 private:
  struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  // The vertices: their positions, and their bulges and widths only once one of them is not 0,
  // so that a polyline of straight sides without width (contour lines, by the million) holds
  // 16 bytes a vertex rather than 40.
  class VertexList {
   public:
    size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const AcGePoint2d& point(size_t i) const { return points_[i]; }
    void setPoint(size_t i, const AcGePoint2d& pt) { points_[i] = pt; }
    double bulge(size_t i) const { return others_.empty() ? 0.0 : others_[i].bulge; }
    Vertex operator[](size_t i) const {
      if (others_.empty()) return Vertex{points_[i]};
      const Others& o = others_[i];
      return Vertex{points_[i], o.bulge, o.startWidth, o.endWidth};
    }
    Vertex back() const { return (*this)[size() - 1]; }
    void set(size_t i, const Vertex& v);
    void insert(size_t i, const Vertex& v);
    void push_back(const Vertex& v) { insert(size(), v); }
    void erase(size_t i);
    void clear();
    void reserve(size_t n) { points_.reserve(n); }
    void resize(size_t n);
    // Whether any vertex has a bulge.
    bool anyBulge() const;

   private:
    struct Others {
      double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    };
    static bool plain(const Vertex& v) { return v.bulge == 0.0 && v.startWidth == 0.0 && v.endWidth == 0.0; }
    std::vector<AcGePoint2d> points_;
    std::vector<Others> others_;  // empty, or one for each point
  };
  // For each vertex, its index once the vertices repeating the one before them (and, closed, the
  // last ones repeating the first) are left out.
  std::vector<unsigned> keptPlaces() const;
  // The polyline without its repeated vertices; false when it has none.
  bool withoutRepeatedVertices(AcDbPolyline& reduced) const;
  // The offset of `reduced` with the repeated vertices put back.
  Acad::ErrorStatus offsetWithRepeatedVertices(const AcDbPolyline& reduced, double offset,
                                               AcDbVoidPtrArray& curves) const;

  VertexList vertices_;
  bool closed_ = false, plinegen_ = false;
  int otherFlags_ = 0;  // bits of group 70 beyond closed (1) and linetype generation (128)
  double elevation_ = 0.0, thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  double constantWidth_ = 0.0;
};
