// Old-style polylines: 2D polylines (simple, curve-fit, spline-fit) and 3D polylines made of
// vertex objects, polygon meshes and polyface meshes. The vertices are objects owned by the
// polyline, appended after the polyline is in a database.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/dbcurve.h"
#include "db/dbfinite.h"

class AcDbObjectIterator;

namespace zr::db {
// Group 70 of a POLYLINE entry.
enum PolylineFlag : int {
  kPolylineClosed = 1,  // a mesh: closed in the M direction
  kPolylineCurveFit = 2,
  kPolylineSplineFit = 4,
  kPolyline3d = 8,
  kPolylineMesh = 16,
  kPolylineMeshClosedN = 32,
  kPolylinePolyface = 64,
  kPolylineLinetypeGen = 128,
};
// Group 70 of a VERTEX entry.
enum VertexFlag : int {
  kVertexCurveFitExtra = 1,
  kVertexTangent = 2,
  kVertexSplineFit = 8,
  kVertexSplineFrame = 16,  // a control point, not on the curve
  kVertex3dPolyline = 32,
  kVertexMesh = 64,
  kVertexPolyface = 128,  // with kVertexMesh a polyface vertex, alone a face record
};
}  // namespace zr::db

class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
  // A vertex changing changes its polyline's curve.
  void zrNoteChange() override;
};

// Vertex flags: zr::db::VertexFlag.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex() = default;
  // The position is in the polyline's plane (x, y; z ignored: the polyline's elevation).
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0, double tangent = 0.0);
  AcDb::Vertex2dType vertexType() const;
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  double bulge() const { return bulge_; }
  Acad::ErrorStatus setBulge(double b) { if (!zr::db::isFinite(b)) return Acad::eInvalidInput; bulge_ = b; return Acad::eOk; }
  double startWidth() const { return startWidth_; }
  Acad::ErrorStatus setStartWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; startWidth_ = w; return Acad::eOk; }
  double endWidth() const { return endWidth_; }
  Acad::ErrorStatus setEndWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; endWidth_ = w; return Acad::eOk; }
  double tangent() const { return tangent_; }
  bool isTangentUsed() const { return (flags_ & zr::db::kVertexTangent) != 0; }
  Acad::ErrorStatus setTangent(double t) { if (!zr::db::takeAngle(t, tangent_)) return Acad::eInvalidInput; flags_ |= zr::db::kVertexTangent; return Acad::eOk; }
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
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f | zr::db::kVertex3dPolyline; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }

 private:
  AcGePoint3d position_;
  int flags_ = zr::db::kVertex3dPolyline;
};

class AcDbPolygonMeshVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
  AcDbPolygonMeshVertex() = default;
  explicit AcDbPolygonMeshVertex(const AcGePoint3d& p) : position_(p) {}
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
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
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "VERTEX"; }
  bool zrFieldsFinite(AcDbDatabase* db) const override;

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
  bool zrFieldsFinite(AcDbDatabase* db) const override;

 private:
  int16_t v_[4] = {0, 0, 0, 0};
};

// What the old-style polylines and meshes share, whatever their vertex class: the vertex
// objects in file order, the SEQEND handle, and the points given to a constructor, made into
// vertex objects once the owner is in a database.
class ZrVertexOwner {
 public:
  virtual ~ZrVertexOwner() = default;
  const std::vector<AcDbObjectId>& vertexIds() const { return vertices_; }
  AcDbObjectIterator* vertexIterator() const;
  // Makes the vertex objects of an owner built from points (done when it is appended to a block).
  virtual void zrMakePendingVertices() = 0;
  // Whether the points given to the constructor are finite (else the owner is refused).
  bool zrPendingPointsFinite() const;

 protected:
  // Adds a new vertex object to the owner's database and list; left open for write. The owner
  // must be in a database and open for write.
  Acad::ErrorStatus appendVertexObject(AcDbEntity* owner, AcDbObjectId& id, AcDbVertex* vertex);

  std::vector<AcDbObjectId> vertices_;
  std::vector<AcGePoint3d> pending_;
  zr::db::SeqendEntry seqend_;
};

// The entity side of a vertex owner. Base is the entity class it derives from (AcDbCurve or
// AcDbEntity), Vertex the class of the vertices it appends and makes from points, Others the
// further classes it holds (a polyface mesh's face records). Instantiated in dbpoly.cpp for
// the four owners.
template <class Base, class Vertex, class... Others>
class ZrVertexOwnerEntity : public Base, public ZrVertexOwner {
 public:
  // Adds a new vertex (not in a database); the owner must be in a database and open for write.
  // The vertex is left open for write (close it).
  Acad::ErrorStatus appendVertex(Vertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, Vertex* vertex);

  void zrMakePendingVertices() override;
  AcDbObjectIdArray subObjectIds() const override;
  // Takes a vertex of its classes read from a file; eWrongObjectType for another object.
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_.handle; }
  void setSeqendHandle(AcDbHandle h) override { seqend_.handle = h; }
  const resbuf* zrSeqendGroups() const override { return seqend_.groups(); }
  void zrSetSeqendGroups(resbuf* chain) override { seqend_.setGroups(chain); }

 protected:
  // Moves the pending points and every vertex of class Vertex (each saved for undo first).
  void transformVertexPositions(const AcGeMatrix3d& m);
};

class AcDb2dPolyline : public ZrVertexOwnerEntity<AcDbCurve, AcDb2dVertex> {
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
  Acad::ErrorStatus setElevation(double e) { if (!zr::db::isFinite(e)) return Acad::eInvalidInput; elevation_ = e; return Acad::eOk; }
  double defaultStartWidth() const { return defStart_; }
  double defaultEndWidth() const { return defEnd_; }
  Acad::ErrorStatus setDefaultStartWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; defStart_ = w; return Acad::eOk; }
  Acad::ErrorStatus setDefaultEndWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; defEnd_ = w; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  bool isLinetypeGenerationOn() const { return plinegen_; }
  void setLinetypeGenerationOn() { plinegen_ = true; }
  void setLinetypeGenerationOff() { plinegen_ = false; }

  // Vertex positions in world coordinates (the polyline's plane), spline frame control points
  // left out; for curve operations and extents.
  Acad::ErrorStatus getVertexData(std::vector<AcGePoint3d>& points, std::vector<double>& bulges) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
  bool zrGeCurve(zr::ge::Curve& out) const override;
  // The vertices carry the bulges set before and the default widths.
  void zrMakePendingVertices() override;
  void zrSetPendingBulges(std::vector<double> bulges) { pendingBulges_ = std::move(bulges); }
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;

 private:
  std::vector<double> pendingBulges_;
  AcDb::Poly2dType type_ = AcDb::k2dSimplePoly;
  bool closed_ = false, plinegen_ = false;
  double elevation_ = 0.0, defStart_ = 0.0, defEnd_ = 0.0, thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
};

class AcDb3dPolyline : public ZrVertexOwnerEntity<AcDbCurve, AcDb3dPolylineVertex> {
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
  Acad::ErrorStatus getVertexPoints(std::vector<AcGePoint3d>& points) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;

 private:
  AcDb::Poly3dType type_ = AcDb::k3dSimplePoly;
  bool closed_ = false;
};

// An M x N grid of vertices (row-major: M rows along the first direction, N per row).
class AcDbPolygonMesh : public ZrVertexOwnerEntity<AcDbEntity, AcDbPolygonMeshVertex> {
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

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }

 private:
  AcDb::PolyMeshType type_ = AcDb::kSimpleMesh;
  int16_t m_ = 0, n_ = 0;
  bool mClosed_ = false, nClosed_ = false;
};

// Vertices (AcDbPolyFaceMeshVertex) first, then faces (AcDbFaceRecord).
class AcDbPolyFaceMesh : public ZrVertexOwnerEntity<AcDbEntity, AcDbPolyFaceMeshVertex, AcDbFaceRecord> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  AcDbPolyFaceMesh() = default;
  ~AcDbPolyFaceMesh() override;
  // Most vertices, and most faces, one mesh holds: the file counts them on 16 bits.
  static constexpr size_t kMaxPolyFaceCount = 32767;
  // Exact: the counts never go beyond kMaxPolyFaceCount.
  int16_t numVertices() const;
  int16_t numFaces() const;
  // eInvalidInput for a vertex after the first face, and for a vertex or a face beyond
  // kMaxPolyFaceCount.
  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  Acad::ErrorStatus appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* face);
  // Appends vertices, then faces (1-based vertex numbers, 0 for none), as appendVertex and
  // appendFaceRecord would one by one, with their checks, all or nothing (eInvalidInput, or
  // eOutOfRange when handles run out: nothing appended). Made for meshes of tens of thousands of
  // parts: each part has its id, handle and the mesh's properties at once, but its object is
  // made only when it is opened; the mesh keeps its numbers until then.
  Acad::ErrorStatus zrAppendVerticesAndFaces(const std::vector<AcGePoint3d>& points,
                                             const std::vector<std::array<int16_t, 4>>& faces);
  // Internal (the database, the DXF writer): the object of a part appended so, made now (a new
  // object, not in the database; null for another stub); and the same part's fields put in
  // `vertex` or `face` (which one is returned, with the part's id and owner; null for another
  // stub), for writing it without making it.
  AcDbObject* zrMakePart(const AcDbStub* stub) const;
  const AcDbObject* zrFillPart(const AcDbStub* stub, AcDbPolyFaceMeshVertex& vertex, AcDbFaceRecord& face) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "POLYLINE"; }

 private:
  // The live vertices and faces as last counted, kept while the list only grew by this mesh's
  // own appends and no object changed erased state or class: building a mesh stays linear.
  struct Counts {
    size_t listSize = SIZE_MAX;
    uint64_t serial = 0;
    size_t vertices = 0, faces = 0;
  };
  const Counts& counts() const;
  mutable Counts counts_;
  // The parts appended in bulk, as numbers, one batch a call; their stubs' keys run from
  // firstKey, the vertices first.
  struct PartsNotMade {
    int64_t firstKey = 0;
    std::vector<AcGePoint3d> points;
    std::vector<std::array<int16_t, 4>> faces;
    std::unique_ptr<AcDbPolyFaceMeshVertex> vertex;  // the properties of every part
  };
  std::vector<std::unique_ptr<PartsNotMade>> notMade_;
  // The batch of a stub, and its place there (vertices, then faces); null for another stub.
  const PartsNotMade* partsOf(const AcDbStub* stub, size_t& index) const;
  // Makes the object of every part not made yet.
  void makeEveryPart();
};
