// Old-style polylines: 2D polylines (simple, curve-fit, spline-fit) and 3D polylines made of
// vertex objects, polygon meshes and polyface meshes. The vertices are objects owned by the
// polyline, appended after the polyline is in a database.
#pragma once

#include <memory>
#include <vector>

#include "db/dbcurve.h"

class AcDbObjectIterator;

class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
};

// Vertex flags (group 70): 1 extra vertex from curve fitting, 2 curve-fit tangent defined,
// 8 spline vertex from fitting, 16 spline frame control point, 32 3D polyline vertex,
// 64 3D polygon mesh vertex, 128 polyface mesh vertex.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex() = default;
  // The position is in the polyline's plane (x, y; z ignored: the polyline's elevation).
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0, double tangent = 0.0);
  AcDb::Vertex2dType vertexType() const;
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { position_ = p; return Acad::eOk; }
  double bulge() const { return bulge_; }
  Acad::ErrorStatus setBulge(double b) { bulge_ = b; return Acad::eOk; }
  double startWidth() const { return startWidth_; }
  Acad::ErrorStatus setStartWidth(double w) { startWidth_ = w; return Acad::eOk; }
  double endWidth() const { return endWidth_; }
  Acad::ErrorStatus setEndWidth(double w) { endWidth_ = w; return Acad::eOk; }
  double tangent() const { return tangent_; }
  bool isTangentUsed() const { return (flags_ & 2) != 0; }
  Acad::ErrorStatus setTangent(double t) { tangent_ = t; flags_ |= 2; return Acad::eOk; }
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  AcGePoint3d position_;
  double bulge_ = 0.0, startWidth_ = 0.0, endWidth_ = 0.0, tangent_ = 0.0;
  int flags_ = 0;
};

class AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  AcDb3dPolylineVertex() = default;
  explicit AcDb3dPolylineVertex(const AcGePoint3d& p) : position_(p) {}
  AcDb::Vertex3dType vertexType() const;
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { position_ = p; return Acad::eOk; }
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f | 32; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  AcGePoint3d position_;
  int flags_ = 32;
};

class AcDbPolygonMeshVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
  AcDbPolygonMeshVertex() = default;
  explicit AcDbPolygonMeshVertex(const AcGePoint3d& p) : position_(p) {}
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { position_ = p; return Acad::eOk; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  AcGePoint3d position_;
};

class AcDbPolyFaceMeshVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
  AcDbPolyFaceMeshVertex() = default;
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& p) : position_(p) {}
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { position_ = p; return Acad::eOk; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  AcGePoint3d position_;
};

// A face of a polyface mesh: up to four 1-based vertex indices, negative for an invisible edge
// starting at that vertex, 0 for none.
class AcDbFaceRecord : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
  AcDbFaceRecord() = default;
  AcDbFaceRecord(int16_t v0, int16_t v1, int16_t v2, int16_t v3);
  Acad::ErrorStatus getVertexAt(uint16_t index, int16_t& vertex) const;
  Acad::ErrorStatus setVertexAt(uint16_t index, int16_t vertex);
  Acad::ErrorStatus isEdgeVisibleAt(uint16_t index, bool& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(uint16_t index);
  Acad::ErrorStatus makeEdgeInvisibleAt(uint16_t index);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  int16_t v_[4] = {0, 0, 0, 0};
};

// What the old-style polylines share: the list of vertex objects and the SEQEND handle.
class ZrVertexOwner {
 public:
  const std::vector<AcDbObjectId>& vertexIds() const { return vertices_; }

 protected:
  // Adds a new vertex object to the owner's database and list; left open for write.
  Acad::ErrorStatus appendVertexObject(AcDbEntity* owner, AcDbObjectId& id, AcDbVertex* vertex);
  std::vector<AcDbObjectId> vertices_;
  AcDbHandle seqend_;
};

class AcDb2dPolyline : public AcDbCurve, public ZrVertexOwner {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline() = default;
  // A polyline of the points (x, y; z ignored) to be added to a database; the vertices are made
  // when it is appended to a block.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                 bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0);
  ~AcDb2dPolyline() override;

  AcDb::Poly2dType polyType() const { return type_; }
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type) { type_ = type; return Acad::eOk; }
  // Group 70 bit 2: curve-fit vertices added; bit 4: spline-fit vertices added.
  Acad::ErrorStatus convertToPolyType(AcDb::Poly2dType type);
  bool isClosed() const override { return closed_; }
  Acad::ErrorStatus makeOpen() { closed_ = false; return Acad::eOk; }
  Acad::ErrorStatus makeClosed() { closed_ = true; return Acad::eOk; }
  void setClosed(bool c) { closed_ = c; }
  double elevation() const { return elevation_; }
  Acad::ErrorStatus setElevation(double e) { elevation_ = e; return Acad::eOk; }
  double defaultStartWidth() const { return defStart_; }
  double defaultEndWidth() const { return defEnd_; }
  Acad::ErrorStatus setDefaultStartWidth(double w) { defStart_ = w; return Acad::eOk; }
  Acad::ErrorStatus setDefaultEndWidth(double w) { defEnd_ = w; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { thickness_ = t; return Acad::eOk; }
  bool isLinetypeGenerationOn() const { return plinegen_; }
  void setLinetypeGenerationOn() { plinegen_ = true; }
  void setLinetypeGenerationOff() { plinegen_ = false; }

  // Adds a new vertex (not in a database); the polyline must be in a database and open for
  // write. The vertex is left open for write (close it).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  // Vertex positions in world coordinates (the polyline's plane), spline frame control points
  // left out; for curve operations and extents.
  Acad::ErrorStatus getVertexData(std::vector<AcGePoint3d>& points, std::vector<double>& bulges) const;

  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_; }
  void setSeqendHandle(AcDbHandle h) override { seqend_ = h; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
  bool zrGeCurve(zr::ge::Curve& out) const override;
  // Makes the vertex objects of a polyline built from points once it is in a database.
  void zrMakePendingVertices();
  void zrSetPendingBulges(std::vector<double> bulges) { pendingBulges_ = std::move(bulges); }
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;

 private:
  std::vector<double> pendingBulges_;
  AcDb::Poly2dType type_ = AcDb::k2dSimplePoly;
  bool closed_ = false, plinegen_ = false;
  double elevation_ = 0.0, defStart_ = 0.0, defEnd_ = 0.0, thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  std::vector<AcGePoint3d> pending_;
};

class AcDb3dPolyline : public AcDbCurve, public ZrVertexOwner {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline() = default;
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
  AcDb::Poly3dType polyType() const { return type_; }
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type) { type_ = type; return Acad::eOk; }
  bool isClosed() const override { return closed_; }
  Acad::ErrorStatus makeOpen() { closed_ = false; return Acad::eOk; }
  Acad::ErrorStatus makeClosed() { closed_ = true; return Acad::eOk; }
  void setClosed(bool c) { closed_ = c; }
  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus getVertexPoints(std::vector<AcGePoint3d>& points) const;

  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_; }
  void setSeqendHandle(AcDbHandle h) override { seqend_ = h; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  void zrMakePendingVertices();

 private:
  AcDb::Poly3dType type_ = AcDb::k3dSimplePoly;
  bool closed_ = false;
  std::vector<AcGePoint3d> pending_;
};

// An M x N grid of vertices (row-major: M rows along the first direction, N per row).
class AcDbPolygonMesh : public AcDbEntity, public ZrVertexOwner {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);
  AcDbPolygonMesh() = default;
  AcDbPolygonMesh(AcDb::PolyMeshType type, int16_t mSize, int16_t nSize, const AcGePoint3dArray& vertices,
                  bool mClosed = false, bool nClosed = false);
  AcDb::PolyMeshType polyMeshType() const { return type_; }
  Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType t) { type_ = t; return Acad::eOk; }
  int16_t mSize() const { return m_; }
  int16_t nSize() const { return n_; }
  Acad::ErrorStatus setMSize(int16_t m) { m_ = m; return Acad::eOk; }
  Acad::ErrorStatus setNSize(int16_t n) { n_ = n; return Acad::eOk; }
  bool isMClosed() const { return mClosed_; }
  bool isNClosed() const { return nClosed_; }
  Acad::ErrorStatus makeMClosed() { mClosed_ = true; return Acad::eOk; }
  Acad::ErrorStatus makeNClosed() { nClosed_ = true; return Acad::eOk; }
  Acad::ErrorStatus makeMOpen() { mClosed_ = false; return Acad::eOk; }
  Acad::ErrorStatus makeNOpen() { nClosed_ = false; return Acad::eOk; }
  Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbPolygonMeshVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;

  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_; }
  void setSeqendHandle(AcDbHandle h) override { seqend_ = h; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
  void zrMakePendingVertices();

 private:
  AcDb::PolyMeshType type_ = AcDb::kSimpleMesh;
  int16_t m_ = 0, n_ = 0;
  bool mClosed_ = false, nClosed_ = false;
  std::vector<AcGePoint3d> pending_;
};

// Vertices (AcDbPolyFaceMeshVertex) first, then faces (AcDbFaceRecord).
class AcDbPolyFaceMesh : public AcDbEntity, public ZrVertexOwner {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  int16_t numVertices() const;
  int16_t numFaces() const;
  // eInvalidInput for a vertex after the first face.
  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  Acad::ErrorStatus appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* face);
  AcDbObjectIterator* vertexIterator() const;

  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_; }
  void setSeqendHandle(AcDbHandle h) override { seqend_ = h; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
};

namespace zr::db {
// The classes behind the DXF "POLYLINE" and "VERTEX" entries, from their group 70 flags
// (8 3D polyline, 16 polygon mesh, 64 polyface mesh; vertices: 32 3D, 64 mesh, 128+64
// polyface vertex, 128 face record).
AcRxClass* polylineClassFor(int flags);
AcRxClass* vertexClassFor(int flags);
}  // namespace zr::db
