// Old-style polylines (2D, 3D), polygon meshes, polyface meshes and their vertices.
#include "db/dbdatabaseinternal.h"
#include "db/dbfiniteinternal.h"
#include "db/dbpoly.h"

#include <algorithm>
#include <cmath>

#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbinternal.h"
#include "db/dbpl.h"
#include "db/dbpolyinternal.h"
#include "ge/gecurve.h"

// Implements the old-style polyline family: 2D and 3D polylines, polygon meshes and polyface
// meshes, whose geometry lives in separate vertex and face-record objects that the owner tracks
// through an id list. Before an owner is in a database, its points wait in a pending list. Once it
// is added, zrMakePendingVertices turns them into vertex objects through appendVertexObject, and
// later queries read them back through their stubs. Curve operations gather the current points,
// with 2D polylines going through the normal and elevation, and hand them to a geometry curve or
// to a temporary lightweight polyline. A polyface mesh can also take vertices and faces in bulk as
// lazy stubs whose data stays in batches until an object is asked for.
ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, "VERTEX")
ACRX_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, "")
ACRX_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, "")
ACRX_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, "")
ACRX_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, "")
ACRX_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, "POLYLINE")
ACRX_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, "")
ACRX_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, "")
ACRX_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, "")

using zr::db::pointOf;
using zr::db::vectorOf;

using namespace zr::db;  // the flags

// The bits are tested in a fixed order, so the first of polyface, mesh and 3D that is set decides;
// flags with none of them give a 2D polyline.
AcRxClass* zr::db::polylineClassFor(int flags) {
  if (flags & kPolylinePolyface) return AcDbPolyFaceMesh::desc();
  if (flags & kPolylineMesh) return AcDbPolygonMesh::desc();
  if (flags & kPolyline3d) return AcDb3dPolyline::desc();
  return AcDb2dPolyline::desc();
}

AcRxClass* zr::db::vertexClassFor(int flags, const AcDbObject* owner) {
  // A face record is marked by the polyface bit without the mesh bit; a polyface vertex carries
  // both bits (see its dxfOutFields).
  const bool faceRecord = (flags & kVertexPolyface) && !(flags & kVertexMesh);
  // The owner's class, when known, decides over the flags; only under a polyface mesh do the flags
  // still choose between vertex and face record.
  if (AcDb2dPolyline::cast(owner)) return AcDb2dVertex::desc();
  if (AcDb3dPolyline::cast(owner)) return AcDb3dPolylineVertex::desc();
  if (AcDbPolygonMesh::cast(owner)) return AcDbPolygonMeshVertex::desc();
  if (AcDbPolyFaceMesh::cast(owner)) return faceRecord ? AcDbFaceRecord::desc() : AcDbPolyFaceMeshVertex::desc();
  // Without a recognised owner the flags alone decide, and polyface is tested before mesh:
  // kVertexPolyface|kVertexMesh gives AcDbPolyFaceMeshVertex, kVertexPolyface alone gives
  // AcDbFaceRecord, kVertexMesh alone gives AcDbPolygonMeshVertex.
  if (faceRecord) return AcDbFaceRecord::desc();
  if (flags & kVertexPolyface) return AcDbPolyFaceMeshVertex::desc();
  if (flags & kVertexMesh) return AcDbPolygonMeshVertex::desc();
  if (flags & kVertex3dPolyline) return AcDb3dPolylineVertex::desc();
  return AcDb2dVertex::desc();
}

namespace {
// Reads the object straight from the stub without opening it; gives null for a null stub, an
// erased object, an object not in memory or one of another class, so callers simply skip such ids.
template <class T>
T* peek(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  return s != nullptr && !s->erased ? T::cast(s->object) : nullptr;
}

// Transforms the two in-plane axes and crosses them, so the new normal stays perpendicular to the
// moved plane even under non-uniform scaling, where transforming the normal as a vector would tilt
// it.
AcGeVector3d xformNormal(const AcGeMatrix3d& m, const AcGeVector3d& n) {
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(n, ax, ay);
  return zr::db::safeNormal(zr::db::xformVector(m, ax).crossProduct(zr::db::xformVector(m, ay)));
}

// Moves every vertex object of an owner (each change saved for undo).
template <class Fn>
void eachVertex(const std::vector<AcDbObjectId>& ids, Fn fn) {
  for (const AcDbObjectId& id : ids) {
    AcDbStub* s = id.stub();
    // An id whose stub holds no object in memory is skipped; the change is recorded before fn runs
    // so undo sees the old state.
    if (s == nullptr || s->object == nullptr) continue;
    s->database()->zrRecordBeforeChange(s);
    fn(s->object);
  }
}

// The status of the first subclass write is not checked; callers report the filer's overall status
// at the end.
Acad::ErrorStatus writeVertexHead(AcDbDxfFiler* f, const char* subclass) {
  f->writeSubclass("AcDbVertex");
  return f->writeSubclass(subclass);
}

// Every group of the shared AcDbVertex subclass is accepted and ignored.
Acad::ErrorStatus readVertexHead(AcDbDxfFiler* f) {
  return zr::db::readSubclass(f, "AcDbVertex", [](const resbuf&) { return true; });
}
}  // namespace

// ---- Vertices ------------------------------------------------------------------------------

void AcDbVertex::zrNoteChange() {
  // A vertex change is reported as a change of its owning polyline or mesh; with no owner, or an
  // owner not in memory, nothing is reported.
  AcDbStub* owner = ownerId().stub();
  if (owner != nullptr && owner->object != nullptr) owner->object->zrNoteChange();
}

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : position_(position), bulge_(bulge), startWidth_(startWidth), endWidth_(endWidth), tangent_(tangent) {}

// The order matters: a vertex with both the spline-frame and spline-fit bits reads as a control
// vertex.
AcDb::Vertex2dType AcDb2dVertex::vertexType() const {
  if (flags_ & kVertexSplineFrame) return AcDb::k2dSplineCtlVertex;
  if (flags_ & kVertexSplineFit) return AcDb::k2dSplineFitVertex;
  if (flags_ & kVertexCurveFitExtra) return AcDb::k2dCurveFitVertex;
  return AcDb::k2dVertex;
}

// transformStaysFinite rejects the matrix before anything changes, so a failing transform leaves
// the vertex untouched.
Acad::ErrorStatus AcDb2dVertex::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  return Acad::eOk;
}

// Widths and bulge are written only when non-zero, unless the filer wants default values too; the
// flags are always written.
Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  const bool all = f->includesDefaultValues();
  writeVertexHead(f, "AcDb2dVertex");
  f->writePoint3d(10, position_);
  if (all || startWidth_ != 0.0) f->writeDouble(40, startWidth_);
  if (all || endWidth_ != 0.0) f->writeDouble(41, endWidth_);
  if (all || bulge_ != 0.0) f->writeDouble(42, bulge_);
  f->writeInt16(70, int16_t(flags_));
  // File filers get the tangent in degrees and others in radians; e.g. a tangent of pi/2 is
  // written as 90 to a file.
  if (all || (flags_ & kVertexTangent)) f->writeDouble(50, f->filerType() == AcDbDxfFiler::kFileFiler ? tangent_ * 180.0 / M_PI : tangent_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es == Acad::eOk) es = readVertexHead(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDb2dVertex", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: position_ = pointOf(it); break;
      case 40: startWidth_ = it.resval.rreal; break;
      case 41: endWidth_ = it.resval.rreal; break;
      // A non-finite bulge read from input is stored as 0, giving a straight segment.
      case 42: bulge_ = std::isfinite(it.resval.rreal) ? it.resval.rreal : 0.0; break;
      case 70: flags_ = it.resval.rint; break;
      case 50:
        // A false from readAngle is handed back to readSubclass, which rejects the group and ends
        // reading with that result.
        if (!zr::db::readAngle(f, it.resval.rreal, tangent_)) return false;
        break;
      default: break;
    }
    return true;
  });
}

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const {
  if (flags_ & kVertexSplineFrame) return AcDb::k3dControlVertex;
  if (flags_ & kVertexSplineFit) return AcDb::k3dFitVertex;
  return AcDb::k3dSimpleVertex;
}

Acad::ErrorStatus AcDb3dPolylineVertex::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeVertexHead(f, "AcDb3dPolylineVertex");
  f->writePoint3d(10, position_);
  // The 3D bit is always added, so on reading the flags alone classify the vertex as a 3D polyline
  // vertex (vertexClassFor).
  f->writeInt16(70, int16_t(flags_ | kVertex3dPolyline));
  return f->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es == Acad::eOk) es = readVertexHead(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDb3dPolylineVertex", [&](const resbuf& it) {
    if (it.restype == 10) position_ = pointOf(it);
    // The 3D bit is added back on reading too, whatever the file held.
    if (it.restype == 70) flags_ = it.resval.rint | kVertex3dPolyline;
    return true;
  });
}

Acad::ErrorStatus AcDbPolygonMeshVertex::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  return Acad::eOk;
}

// The flags are fixed at kVertexMesh rather than taken from flags_, which keeps the entry
// classifiable as a mesh vertex.
Acad::ErrorStatus AcDbPolygonMeshVertex::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeVertexHead(f, "AcDbPolygonMeshVertex");
  f->writePoint3d(10, position_);
  f->writeInt16(70, kVertexMesh);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es == Acad::eOk) es = readVertexHead(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDbPolygonMeshVertex", [&](const resbuf& it) {
    // Only the position is read; any other group of this subclass is ignored.
    if (it.restype == 10) position_ = pointOf(it);
    return true;
  });
}

// A mesh's vertices and faces are made by the hundred thousand: their few numbers are checked
// directly (groups kept from a file go the common way).
bool AcDbPolyFaceMeshVertex::zrFieldsFinite(AcDbDatabase* db) const {
  // When groups kept from a file are still unread, the full base check runs; otherwise only the
  // position and linetype scale are tested.
  if (zrUnread() != nullptr) return AcDbVertex::zrFieldsFinite(db);
  return zr::db::isFinite(position_) && zr::db::isFinite(linetypeScale());
}

bool AcDbFaceRecord::zrFieldsFinite(AcDbDatabase* db) const {
  if (zrUnread() != nullptr) return AcDbVertex::zrFieldsFinite(db);
  // A face record has no position to check, only its entity properties; its four corner numbers
  // are integers.
  return zr::db::isFinite(linetypeScale());
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeVertexHead(f, "AcDbPolyFaceMeshVertex");
  f->writePoint3d(10, position_);
  f->writeInt16(70, kVertexPolyface | kVertexMesh);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es == Acad::eOk) es = readVertexHead(f);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(f, "AcDbPolyFaceMeshVertex", [&](const resbuf& it) {
    if (it.restype == 10) position_ = pointOf(it);
    return true;
  });
}

// The sign of each corner number marks the visibility of the edge that starts there: negative is
// invisible, zero means an unused corner.
AcDbFaceRecord::AcDbFaceRecord(int16_t v0, int16_t v1, int16_t v2, int16_t v3) : v_{v0, v1, v2, v3} {}

// The index must be 0 to 3; the number comes back without its sign, so a caller sees the vertex
// whatever the edge's visibility.
Acad::ErrorStatus AcDbFaceRecord::getVertexAt(uint16_t index, int16_t& vertex) const {
  if (index > 3) return Acad::eInvalidIndex;
  vertex = int16_t(std::abs(v_[index]));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(uint16_t index, int16_t vertex) {
  if (index > 3) return Acad::eInvalidIndex;
  // The old sign is kept: with v_[1] = -3, setVertexAt(1, 5) stores -5. Setting 0 clears the sign,
  // since -0 is 0.
  v_[index] = v_[index] < 0 ? int16_t(-std::abs(vertex)) : vertex;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(uint16_t index, bool& visible) const {
  if (index > 3) return Acad::eInvalidIndex;
  // Zero counts as visible, so an unused corner cannot hold an invisible mark.
  visible = v_[index] >= 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(uint16_t index) {
  if (index > 3) return Acad::eInvalidIndex;
  v_[index] = int16_t(std::abs(v_[index]));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(uint16_t index) {
  if (index > 3) return Acad::eInvalidIndex;
  v_[index] = int16_t(-std::abs(v_[index]));
  return Acad::eOk;
}

// A zero point is written for the shared vertex layout, and only the polyface bit in the flags, so
// on reading vertexClassFor gives a face record.
Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  writeVertexHead(f, "AcDbFaceRecord");
  f->writePoint3d(10, AcGePoint3d(0, 0, 0));
  f->writeInt16(70, kVertexPolyface);
  for (int i = 0; i < 4; ++i) {
    if (v_[i] != 0 || f->includesDefaultValues()) f->writeInt16(71 + i, v_[i]);
  }
  return f->filerStatus();
}

Acad::ErrorStatus AcDbFaceRecord::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es == Acad::eOk) es = readVertexHead(f);
  if (es != Acad::eOk) return es;
  // Corners are reset to 0 first, so a corner whose group 71 to 74 was omitted on writing reads
  // back as unused.
  for (int16_t& v : v_) v = 0;
  return zr::db::readSubclass(f, "AcDbFaceRecord", [&](const resbuf& it) {
    if (it.restype >= 71 && it.restype <= 74) v_[it.restype - 71] = it.resval.rint;
    return true;
  });
}

// ---- Vertex owners -------------------------------------------------------------------------

AcDbObjectIterator* ZrVertexOwner::vertexIterator() const { return new AcDbObjectIterator(vertices_); }

// True for an empty pending list.
bool ZrVertexOwner::zrPendingPointsFinite() const {
  return std::all_of(pending_.begin(), pending_.end(), [](const AcGePoint3d& p) { return zr::db::isFinite(p); });
}

// On success the database holds the vertex; on any failure the caller still owns it, which is why
// zrMakePendingVertices deletes vertices that fail.
Acad::ErrorStatus ZrVertexOwner::appendVertexObject(AcDbEntity* owner, AcDbObjectId& id, AcDbVertex* vertex) {
  // Nulled first, so every failing return leaves a null id.
  id.setNull();
  if (vertex == nullptr) return Acad::eNullObjectPointer;
  if (owner->database() == nullptr) return Acad::eNotInDatabase;
  if (!owner->isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A vertex already in a database cannot be appended a second time.
  if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
  Acad::ErrorStatus es = owner->database()->addAcDbObject(id, vertex, owner->objectId());
  if (es != Acad::eOk) return es;
  // The owner's properties are copied only into a vertex that has no layer yet, so a caller's
  // explicit properties are kept.
  if (vertex->layerId().isNull()) vertex->setPropertiesFrom(owner);
  vertex->setDatabaseDefaults(owner->database());
  // The id is listed only after the database accepted the object, keeping vertices_ free of failed
  // entries.
  vertices_.push_back(id);
  return Acad::eOk;
}

// Both overloads go through appendVertexObject with this entity as the owner; the first drops the
// new id.
template <class Base, class Vertex, class... Others>
Acad::ErrorStatus ZrVertexOwnerEntity<Base, Vertex, Others...>::appendVertex(Vertex* vertex) {
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

template <class Base, class Vertex, class... Others>
Acad::ErrorStatus ZrVertexOwnerEntity<Base, Vertex, Others...>::appendVertex(AcDbObjectId& id, Vertex* vertex) {
  return appendVertexObject(this, id, vertex);
}

// Each pending point becomes a vertex object that is closed once appended; a point whose vertex
// fails to append is dropped and its object deleted.
template <class Base, class Vertex, class... Others>
void ZrVertexOwnerEntity<Base, Vertex, Others...>::zrMakePendingVertices() {
  for (const AcGePoint3d& p : pending_) {
    auto* v = new Vertex(p);
    AcDbObjectId id;
    if (appendVertex(id, v) == Acad::eOk) v->close();
    else delete v;
  }
  // Cleared whatever happened, so later queries read only the vertex objects.
  pending_.clear();
}

template <class Base, class Vertex, class... Others>
AcDbObjectIdArray ZrVertexOwnerEntity<Base, Vertex, Others...>::subObjectIds() const {
  // A copy of the id list, in append order.
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : vertices_) ids.append(id);
  return ids;
}

template <class Base, class Vertex, class... Others>
Acad::ErrorStatus ZrVertexOwnerEntity<Base, Vertex, Others...>::adoptReadChild(AcDbObjectId child) {
  // Used while reading: the child stub must hold an object; it is accepted when it casts to Vertex
  // or to any of Others, e.g. a polyface mesh accepts both its vertices and its face records.
  const AcDbObject* o = child.stub()->object;
  if (Vertex::cast(o) == nullptr && (... && (Others::cast(o) == nullptr))) return Acad::eWrongObjectType;
  vertices_.push_back(child);
  this->zrNoteChange();
  return Acad::eOk;
}

template <class Base, class Vertex, class... Others>
void ZrVertexOwnerEntity<Base, Vertex, Others...>::transformVertexPositions(const AcGeMatrix3d& m) {
  // Pending points and vertex objects move alike; objects that are not of class Vertex, such as
  // face records, are left unchanged.
  for (AcGePoint3d& p : pending_) p = zr::db::xformPoint(m, p);
  eachVertex(vertices_, [&](AcDbObject* o) {
    if (auto* v = Vertex::cast(o)) v->setPosition(zr::db::xformPoint(m, v->position()));
  });
}

// One instantiation for each owner class and the vertex classes it may hold.
template class ZrVertexOwnerEntity<AcDbCurve, AcDb2dVertex>;
template class ZrVertexOwnerEntity<AcDbCurve, AcDb3dPolylineVertex>;
template class ZrVertexOwnerEntity<AcDbEntity, AcDbPolygonMeshVertex>;
template class ZrVertexOwnerEntity<AcDbEntity, AcDbPolyFaceMeshVertex, AcDbFaceRecord>;

// ---- 2D polyline ---------------------------------------------------------------------------

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation, bool closed,
                               double defStartWidth, double defEndWidth)
    : type_(type), closed_(closed), elevation_(elevation), defStart_(defStartWidth), defEnd_(defEndWidth) {
  // Only x and y are kept in use: zrMakePendingVertices gives every vertex the polyline's
  // elevation as z.
  pending_ = vertices.vector();
}

AcDb2dPolyline::~AcDb2dPolyline() = default;

Acad::ErrorStatus AcDb2dPolyline::convertToPolyType(AcDb::Poly2dType type) {
  // Only the type is recorded; no vertex is added, moved or refitted.
  type_ = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) {
  // Rejected before any change; an accepted normal is stored in unit form.
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

void AcDb2dPolyline::zrMakePendingVertices() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Bulges pair with points by index, and points past the end of pendingBulges_ get 0; every
    // vertex gets the default start and end widths.
    auto* v = new AcDb2dVertex(AcGePoint3d(pending_[i].x, pending_[i].y, elevation_),
                               i < pendingBulges_.size() ? pendingBulges_[i] : 0.0, defStart_, defEnd_);
    AcDbObjectId id;
    if (appendVertex(id, v) == Acad::eOk) v->close();
    else delete v;
  }
  pending_.clear();
  pendingBulges_.clear();
}

// Points come back in world coordinates: each is taken as (x, y, elevation) in the plane of the
// normal, so a vertex's own z is ignored.
Acad::ErrorStatus AcDb2dPolyline::getVertexData(std::vector<AcGePoint3d>& points, std::vector<double>& bulges) const {
  points.clear();
  bulges.clear();
  auto add = [&](const AcGePoint3d& p, double b) {
    points.push_back(zr::db::ecsToWorld(normal_, AcGePoint3d(p.x, p.y, elevation_)));
    bulges.push_back(b);
  };
  // An entity without an id is not in a database yet, so its pending points stand for the
  // vertices.
  if (objectId().isNull()) {
    for (size_t i = 0; i < pending_.size(); ++i) add(pending_[i], i < pendingBulges_.size() ? pendingBulges_[i] : 0.0);
    return Acad::eOk;
  }
  // Erased, unmade or foreign vertex objects are skipped.
  for (const AcDbObjectId& id : vertices_) {
    auto* v = peek<AcDb2dVertex>(id);
    if (v == nullptr || (v->flags() & kVertexSplineFrame)) continue;  // spline frame control points are not on the curve
    add(v->position(), v->bulge());
  }
  return Acad::eOk;
}

namespace {
// The same curve as a lightweight polyline (curve operations share its code).
AcDbPolyline* asLightweight(const AcDb2dPolyline* p) {
  // The result is a new heap object owned by the caller; widths are not carried over, only points,
  // bulges, normal, elevation and closed state.
  std::vector<AcGePoint3d> pts;
  std::vector<double> bulges;
  p->getVertexData(pts, bulges);
  auto* lw = new AcDbPolyline();
  lw->setNormal(p->normal());
  lw->setElevation(p->elevation());
  lw->setClosed(p->isClosed());
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d e = zr::db::worldToEcs(p->normal(), pts[i]);
    lw->addVertexAt(unsigned(i), AcGePoint2d(e.x, e.y), bulges[i], 0.0, 0.0);
  }
  return lw;
}

// Builds a new simple-type 2D polyline that is not in any database, owned by the caller; points
// and bulges stay pending until it is added, and default widths and properties come from model.
AcDb2dPolyline* fromLightweight(const AcDbPolyline* lw, const AcDb2dPolyline* model) {
  AcGePoint3dArray pts;
  for (unsigned i = 0; i < lw->numVerts(); ++i) {
    AcGePoint2d q;
    lw->getPointAt(i, q);
    pts.append(AcGePoint3d(q.x, q.y, lw->elevation()));
  }
  auto* p = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, lw->elevation(), lw->isClosed(), model->defaultStartWidth(),
                               model->defaultEndWidth());
  p->setNormal(lw->normal());
  std::vector<double> bulges;
  for (unsigned i = 0; i < lw->numVerts(); ++i) {
    double b = 0.0;
    lw->getBulgeAt(i, b);
    bulges.push_back(b);
  }
  p->zrSetPendingBulges(bulges);
  p->setPropertiesFrom(model);
  return p;
}
}  // namespace

bool AcDb2dPolyline::zrGeCurve(zr::ge::Curve& out) const {
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;
  getVertexData(points, bulges);
  // With no points there is no curve to give.
  if (points.empty()) return false;
  out = zr::ge::Curve::polyline(AcGePoint3dArray(std::move(points)), AcGeDoubleArray(std::move(bulges)), closed_, normal_);
  return true;
}

AcDbCurve* AcDb2dPolyline::zrSubCurve(double p0, double p1) const {
  // The temporary lightweight polyline and its piece are freed here; null comes back when the
  // piece is not a lightweight polyline.
  std::unique_ptr<AcDbPolyline> lw(asLightweight(this));
  std::unique_ptr<AcDbCurve> piece(lw->zrSubCurve(p0, p1));
  auto* plw = AcDbPolyline::cast(piece.get());
  return plw != nullptr ? fromLightweight(plw, this) : nullptr;
}

Acad::ErrorStatus AcDb2dPolyline::getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const {
  std::unique_ptr<AcDbPolyline> lw(asLightweight(this));
  AcDbVoidPtrArray made;
  Acad::ErrorStatus es = lw->getOffsetCurves(offset, made);
  // On failure nothing is appended to curves.
  if (es != Acad::eOk) return es;
  for (void* c : made) {
    std::unique_ptr<AcDbPolyline> piece(static_cast<AcDbPolyline*>(c));
    // Each lightweight piece is freed once converted; the caller owns the new 2D polylines
    // appended to curves.
    curves.append(fromLightweight(piece.get(), this));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  const AcGeVector3d oldNormal = normal_;
  const double oldElevation = elevation_;
  const AcGeVector3d newNormal = xformNormal(m, normal_);
  // The starting elevation comes from the ECS origin at the old elevation: for a move by (0,0,5)
  // with normal Z and elevation 2, (0,0,2) goes to (0,0,7), giving 7.
  double newElevation = zr::db::worldToEcs(newNormal, zr::db::xformPoint(m, zr::db::ecsToWorld(oldNormal, AcGePoint3d(0, 0, oldElevation)))).z;
  // Each point goes from the old plane to world, through the matrix, and into the new plane; the z
  // of the last point carried becomes the new elevation.
  auto carry = [&](const AcGePoint3d& ecs) {
    const AcGePoint3d w = zr::db::xformPoint(m, zr::db::ecsToWorld(oldNormal, AcGePoint3d(ecs.x, ecs.y, oldElevation)));
    const AcGePoint3d e = zr::db::worldToEcs(newNormal, w);
    newElevation = e.z;
    return AcGePoint3d(e.x, e.y, e.z);
  };
  for (AcGePoint3d& p : pending_) p = carry(p);
  eachVertex(vertices_, [&](AcDbObject* o) {
    if (auto* v = AcDb2dVertex::cast(o)) v->setPosition(carry(v->position()));
  });
  normal_ = newNormal;
  elevation_ = newElevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  const bool all = f->includesDefaultValues();
  f->writeSubclass("AcDb2dPolyline");
  // Group 66 set to 1 says that vertex entities follow; the elevation travels as the z of a point
  // at the ECS origin.
  f->writeInt16(66, 1);
  f->writePoint3d(10, AcGePoint3d(0, 0, elevation_));
  int flags = (closed_ ? kPolylineClosed : 0) | (plinegen_ ? kPolylineLinetypeGen : 0);
  if (type_ == AcDb::k2dFitCurvePoly) flags |= kPolylineCurveFit;
  if (type_ == AcDb::k2dQuadSplinePoly || type_ == AcDb::k2dCubicSplinePoly) flags |= kPolylineSplineFit;
  f->writeInt16(70, int16_t(flags));
  if (all || defStart_ != 0.0) f->writeDouble(40, defStart_);
  if (all || defEnd_ != 0.0) f->writeDouble(41, defEnd_);
  // Group 75 holds 5 for a quadratic and 6 for a cubic spline, and 0 otherwise.
  const int curveType = type_ == AcDb::k2dQuadSplinePoly ? 5 : type_ == AcDb::k2dCubicSplinePoly ? 6 : 0;
  if (all || curveType != 0) f->writeInt16(75, int16_t(curveType));
  if (all || thickness_ != 0.0) f->writeDouble(39, thickness_);
  if (all || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  int flags = 0, curveType = 0;
  // Reset before reading, so a missing group 210 leaves the default Z normal.
  normal_ = AcGeVector3d(0, 0, 1);
  es = zr::db::readSubclass(f, "AcDb2dPolyline", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: elevation_ = it.resval.rpoint[2]; break;
      case 70: flags = it.resval.rint; break;
      case 40: defStart_ = it.resval.rreal; break;
      case 41: defEnd_ = it.resval.rreal; break;
      case 75: curveType = it.resval.rint; break;
      case 39: thickness_ = it.resval.rreal; break;
      case 210: normal_ = zr::db::safeNormal(vectorOf(it)); break;
      default: break;
    }
    return true;
  });
  closed_ = (flags & kPolylineClosed) != 0;
  plinegen_ = (flags & kPolylineLinetypeGen) != 0;
  // The type is derived from the flags and group 75: the spline-fit bit with 75 = 5 gives
  // quadratic, and any other 75 gives cubic; flags left at 0 give an open simple polyline.
  if (flags & kPolylineSplineFit) type_ = curveType == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly;
  else if (flags & kPolylineCurveFit) type_ = AcDb::k2dFitCurvePoly;
  else type_ = AcDb::k2dSimplePoly;
  return es;
}

// ---- 3D polyline ---------------------------------------------------------------------------

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : type_(type), closed_(closed) {
  // The points stay pending until the polyline is added to a database.
  pending_ = vertices.vector();
}

Acad::ErrorStatus AcDb3dPolyline::getVertexPoints(std::vector<AcGePoint3d>& points) const {
  points.clear();
  // Not yet in a database: the pending points stand for the vertices, spline frame points
  // included; otherwise frame points and unusable vertices are skipped.
  if (objectId().isNull()) {
    points = pending_;
    return Acad::eOk;
  }
  for (const AcDbObjectId& id : vertices_) {
    auto* v = peek<AcDb3dPolylineVertex>(id);
    if (v == nullptr || (v->flags() & kVertexSplineFrame)) continue;
    points.push_back(v->position());
  }
  return Acad::eOk;
}

bool AcDb3dPolyline::zrGeCurve(zr::ge::Curve& out) const {
  std::vector<AcGePoint3d> pts;
  getVertexPoints(pts);
  if (pts.empty()) return false;
  // The normal is taken from the first point i that is not in line with pts[0] and pts[1]. With
  // (0,0,0), (1,0,0), (2,0,0), (0,1,0), i = 2 gives a zero cross product and i = 3 gives (0,0,1);
  // fewer than three points, or all in line, keep Z.
  const size_t n = pts.size();
  AcGePoint3dArray points;
  for (const AcGePoint3d& q : pts) points.append(q);
  // The plane of the first three points not in line, for areas and projections.
  AcGeVector3d normal(0, 0, 1);
  for (size_t i = 2; i < n; ++i) {
    const AcGeVector3d c = (pts[1] - pts[0]).crossProduct(pts[i] - pts[0]);
    if (!c.isZeroLength()) {
      normal = c / c.length();
      break;
    }
  }
  out = zr::ge::Curve::polyline(points, AcGeDoubleArray(), closed_, normal);
  return true;
}

AcDbCurve* AcDb3dPolyline::zrSubCurve(double p0, double p1) const {
  std::vector<AcGePoint3d> pts;
  getVertexPoints(pts);
  const size_t n = pts.size();
  // The integer part of a parameter is a segment index and the fraction is the place along it; a
  // closed polyline has one more segment, from the last point back to the first.
  const size_t nseg = n < 2 ? 0 : (closed_ ? n : n - 1);
  // No piece for fewer than two points or an empty or reversed range; the negated test also
  // catches NaN.
  if (nseg == 0 || !(p1 > p0)) return nullptr;
  auto at = [&](double p) {
    // The index is clamped, so at the open end p = nseg gives the last point with t = 1. Indices
    // wrap modulo n, and a closed range may run past one full turn.
    size_t seg = std::min(size_t(std::floor(p)), (closed_ ? 2 * nseg : nseg) - 1);
    const double t = p - double(seg);
    const AcGePoint3d& a = pts[seg % n];
    const AcGePoint3d& b = pts[(seg + 1) % n];
    return a + (b - a) * t;
  };
  AcGePoint3dArray out;
  out.append(at(p0));
  // Whole-number parameters strictly inside the range add the original vertices. For open n = 3,
  // p0 = 0.5, p1 = 1.5 the result is mid-segment 0, pts[1], mid-segment 1. The 1e-12 margin keeps
  // a whole-number p1 from adding its end point twice.
  for (double k = std::floor(p0) + 1.0; k < p1 - 1e-12; k += 1.0) out.append(pts[size_t(k) % n]);
  out.append(at(p1));
  // The caller owns the new open, simple 3D polyline, which is not in any database.
  return new AcDb3dPolyline(AcDb::k3dSimplePoly, out, false);
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  transformVertexPositions(m);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDb3dPolyline");
  f->writeInt16(66, 1);
  f->writePoint3d(10, AcGePoint3d(0, 0, 0));
  // The 3D bit is always written, so polylineClassFor reads the entry back as a 3D polyline.
  int flags = kPolyline3d | (closed_ ? kPolylineClosed : 0);
  if (type_ != AcDb::k3dSimplePoly) flags |= kPolylineSplineFit;
  f->writeInt16(70, int16_t(flags));
  const int curveType = type_ == AcDb::k3dQuadSplinePoly ? 5 : type_ == AcDb::k3dCubicSplinePoly ? 6 : 0;
  if (f->includesDefaultValues() || curveType != 0) f->writeInt16(75, int16_t(curveType));
  return f->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  int flags = kPolyline3d, curveType = 0;
  es = zr::db::readSubclass(f, "AcDb3dPolyline", [&](const resbuf& it) {
    if (it.restype == 70) flags = it.resval.rint;
    if (it.restype == 75) curveType = it.resval.rint;
    return true;
  });
  closed_ = (flags & kPolylineClosed) != 0;
  // The flags default to the 3D bit; the spline-fit bit with group 75 = 5 gives quadratic and any
  // other value gives cubic.
  type_ = !(flags & kPolylineSplineFit) ? AcDb::k3dSimplePoly : curveType == 5 ? AcDb::k3dQuadSplinePoly : AcDb::k3dCubicSplinePoly;
  return es;
}

// ---- Polygon mesh --------------------------------------------------------------------------

AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType type, int16_t mSize, int16_t nSize,
                                 const AcGePoint3dArray& vertices, bool mClosed, bool nClosed)
    : type_(type), m_(mSize), n_(nSize), mClosed_(mClosed), nClosed_(nClosed) {
  // The points stay pending until the mesh is added to a database; the sizes are stored as given.
  pending_ = vertices.vector();
}

Acad::ErrorStatus AcDbPolygonMesh::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  transformVertexPositions(m);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  // Pending points and vertex objects both count; with no point at all the extents stay invalid
  // and eInvalidExtents is returned.
  for (const AcGePoint3d& p : pending_) extents.addPoint(p);
  for (const AcDbObjectId& id : vertices_) {
    if (auto* v = peek<AcDbPolygonMeshVertex>(id)) extents.addPoint(v->position());
  }
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbPolygonMesh::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbPolygonMesh");
  f->writeInt16(66, 1);
  f->writePoint3d(10, AcGePoint3d(0, 0, 0));
  f->writeInt16(70, int16_t(kPolylineMesh | (mClosed_ ? kPolylineClosed : 0) | (nClosed_ ? kPolylineMeshClosedN : 0) |
                             (type_ != AcDb::kSimpleMesh ? kPolylineSplineFit : 0)));
  f->writeInt16(71, m_);
  f->writeInt16(72, n_);
  // Group 75 carries the mesh type as its enum value; a simple mesh omits it unless defaults are
  // wanted.
  if (f->includesDefaultValues() || type_ != AcDb::kSimpleMesh) f->writeInt16(75, int16_t(type_));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMesh::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // A missing group 70 leaves both directions open; a missing group 75 leaves type_ as it was
  // before reading.
  int flags = kPolylineMesh;
  es = zr::db::readSubclass(f, "AcDbPolygonMesh", [&](const resbuf& it) {
    switch (it.restype) {
      case 70: flags = it.resval.rint; break;
      case 71: m_ = it.resval.rint; break;
      case 72: n_ = it.resval.rint; break;
      case 75: type_ = AcDb::PolyMeshType(it.resval.rint); break;
      default: break;
    }
    return true;
  });
  mClosed_ = (flags & kPolylineClosed) != 0;
  nClosed_ = (flags & kPolylineMeshClosedN) != 0;
  return es;
}

// ---- Polyface mesh -------------------------------------------------------------------------

AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

// The cached counts hold while the list size and the global structureSerial both match; otherwise
// the whole list is rescanned.
const AcDbPolyFaceMesh::Counts& AcDbPolyFaceMesh::counts() const {
  if (counts_.listSize == vertices_.size() && counts_.serial == zr::db::structureSerial) return counts_;
  counts_ = Counts{vertices_.size(), zr::db::structureSerial, 0, 0};
  for (const AcDbObjectId& id : vertices_) {
    const AcDbStub* s = id.stub();
    // Lazy stubs are counted from their batch without making any object: an index below the
    // batch's point count is a vertex, and the rest are faces.
    if (s != nullptr && s->lazy) {
      size_t k = 0;
      const PartsNotMade* parts = partsOf(s, k);
      if (parts == nullptr || s->erased) continue;
      (k < parts->points.size() ? counts_.vertices : counts_.faces) += 1;
      continue;
    }
    // Objects in memory are classified by their class; erased and unmade entries count as neither.
    counts_.vertices += peek<AcDbPolyFaceMeshVertex>(id) != nullptr ? 1 : 0;
    counts_.faces += peek<AcDbFaceRecord>(id) != nullptr ? 1 : 0;
  }
  return counts_;
}

// Batches are kept in ascending firstKey order, so upper_bound finds the first batch starting
// after the key, and the one before it is the only candidate.
const AcDbPolyFaceMesh::PartsNotMade* AcDbPolyFaceMesh::partsOf(const AcDbStub* stub, size_t& index) const {
  // Appended in bulk in key order: the last batch starting at or before the key.
  auto it = std::upper_bound(notMade_.begin(), notMade_.end(), stub->key,
                             [](int64_t key, const std::unique_ptr<PartsNotMade>& p) { return key < p->firstKey; });
  // A key before every batch belongs to none.
  if (it == notMade_.begin()) return nullptr;
  const PartsNotMade& parts = **std::prev(it);
  // With batches at 100 (3 points, 2 faces) and 200, key 104 gives k = 4, the second face, while
  // key 106 falls past that batch (k = 6 is not below 5) and gives null.
  const size_t k = static_cast<size_t>(stub->key - parts.firstKey);
  if (k >= parts.points.size() + parts.faces.size()) return nullptr;
  index = k;
  return &parts;
}

Acad::ErrorStatus AcDbPolyFaceMesh::zrAppendVerticesAndFaces(const std::vector<AcGePoint3d>& points,
                                                             const std::vector<std::array<int16_t, 4>>& faces) {
  // Every check comes before any change, so a rejected call leaves the mesh as it was.
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  const Counts before = counts();
  // Points may not follow existing faces, and totals may not pass kMaxPolyFaceCount; e.g. with 2
  // faces already present, any non-empty points is refused.
  if ((!points.empty() && before.faces != 0) || before.vertices + points.size() > kMaxPolyFaceCount ||
      before.faces + faces.size() > kMaxPolyFaceCount)
    return Acad::eInvalidInput;
  // A face number may refer to any vertex, including those in this same call, since nv counts both
  // the old and new vertices.
  for (const AcGePoint3d& p : points)
    if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  const size_t nv = before.vertices + points.size();
  // The same test as appendFaceRecord's (a negative number marks an invisible edge).
  for (const auto& f : faces)
    for (int16_t v : f)
      if (size_t(std::abs(int(v))) > nv) return Acad::eInvalidInput;
  // An empty call succeeds and adds nothing.
  if (points.empty() && faces.empty()) return Acad::eOk;
  auto parts = std::make_unique<PartsNotMade>();
  // The properties appending gives each vertex and face: the mesh's, the database's defaults.
  parts->vertex = std::make_unique<AcDbPolyFaceMeshVertex>();
  parts->vertex->setPropertiesFrom(this);
  parts->vertex->setDatabaseDefaults(db);
  if (!zr::db::isFinite(parts->vertex->linetypeScale())) return Acad::eInvalidInput;
  parts->points = points;
  parts->faces = faces;
  const size_t listed = vertices_.size();
  // zrAddLazyObjects appends one id per point and per face to vertices_ in that order, points
  // first, matching the index split in partsOf.
  const Acad::ErrorStatus es = db->zrAddLazyObjects(points.size() + faces.size(), objectId(), vertices_);
  // Ids a failed call may have listed are cut off, so the list matches the batches again.
  if (es != Acad::eOk) {
    vertices_.resize(listed);
    return es;
  }
  // partsOf finds an entry as its key minus firstKey, so the batch's ids are taken as consecutive
  // keys starting at the first new one.
  parts->firstKey = vertices_[listed].asOldId();
  notMade_.push_back(std::move(parts));
  // The counts are set directly from the checked totals instead of being rescanned.
  counts_ = Counts{vertices_.size(), zr::db::structureSerial, nv, before.faces + faces.size()};
  return Acad::eOk;
}

// Makes a new heap object for a lazy stub, owned by the caller, with the batch template's
// properties; null when the stub lies in no batch.
AcDbObject* AcDbPolyFaceMesh::zrMakePart(const AcDbStub* stub) const {
  size_t k = 0;
  const PartsNotMade* parts = partsOf(stub, k);
  if (parts == nullptr) return nullptr;
  AcDbEntity* part = nullptr;
  if (k < parts->points.size()) {
    part = new AcDbPolyFaceMeshVertex(parts->points[k]);
  } else {
    const auto& f = parts->faces[k - parts->points.size()];
    part = new AcDbFaceRecord(f[0], f[1], f[2], f[3]);
  }
  part->setPropertiesFrom(parts->vertex.get());
  return part;
}

// Reuses the caller's two scratch objects instead of allocating; the returned pointer is one of
// them and is valid only while they live and until the next fill.
const AcDbObject* AcDbPolyFaceMesh::zrFillPart(const AcDbStub* stub, AcDbPolyFaceMeshVertex& vertex,
                                               AcDbFaceRecord& face) const {
  size_t k = 0;
  const PartsNotMade* parts = partsOf(stub, k);
  if (parts == nullptr) return nullptr;
  AcDbEntity* part = nullptr;
  if (k < parts->points.size()) {
    vertex.setPosition(parts->points[k]);
    part = &vertex;
  } else {
    const auto& f = parts->faces[k - parts->points.size()];
    // Through 0 first: setting a number keeps the invisibility of the one it replaces.
    for (uint16_t i = 0; i < 4; ++i) {
      // With an old corner of -3 and a new number of 4, skipping the 0 step would store -4 and
      // hide the new edge.
      face.setVertexAt(i, 0);
      face.setVertexAt(i, f[i]);
    }
    part = &face;
  }
  part->setPropertiesFrom(parts->vertex.get());
  // The scratch object takes the stub's id and this mesh as its owner, so it reads as the real
  // part.
  part->zrSetId(AcDbObjectId(const_cast<AcDbStub*>(stub)));
  part->setOwnerId(objectId());
  return part;
}

// Each lazy stub is turned into a real object by the database, so code that works on objects in
// memory, such as eachVertex, reaches every part.
void AcDbPolyFaceMesh::makeEveryPart() {
  for (const AcDbObjectId& id : vertices_)
    if (id.stub() != nullptr && id.stub()->lazy) id.database()->zrMakeLazyObject(id.stub());
}

// Narrowed to 16 bits; the append paths keep the counts at or below kMaxPolyFaceCount.
int16_t AcDbPolyFaceMesh::numVertices() const { return int16_t(counts().vertices); }

int16_t AcDbPolyFaceMesh::numFaces() const { return int16_t(counts().faces); }

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* vertex) {
  // Vertices come before the faces that number them, and are counted on 16 bits in the file.
  if (counts().faces != 0 || counts().vertices >= kMaxPolyFaceCount) return Acad::eInvalidInput;
  // The counts are adjusted in place rather than rescanned, keeping listSize in step with the
  // longer list.
  const Acad::ErrorStatus es = ZrVertexOwnerEntity::appendVertex(id, vertex);
  if (es == Acad::eOk) {
    counts_.listSize = vertices_.size();
    ++counts_.vertices;
  }
  return es;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) {
  AcDbObjectId id;
  return appendFaceRecord(id, face);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* face) {
  if (face == nullptr) return Acad::eNullObjectPointer;
  // Checked before appendVertexObject's own checks, so a full mesh refuses a face even when the
  // face pointer itself is acceptable.
  if (counts().faces >= kMaxPolyFaceCount) return Acad::eInvalidInput;
  const size_t nv = counts().vertices;
  // getVertexAt drops the sign, so invisible edges pass too. With 3 vertices, corners (1, 2, -3,
  // 0) pass, while a corner of 4 gives eInvalidIndex; 0 marks an unused corner.
  for (uint16_t i = 0; i < 4; ++i) {
    int16_t v = 0;
    face->getVertexAt(i, v);
    if (size_t(v) > nv) return Acad::eInvalidIndex;
  }
  const Acad::ErrorStatus es = appendVertexObject(this, id, face);
  if (es == Acad::eOk) {
    counts_.listSize = vertices_.size();
    ++counts_.faces;
  }
  return es;
}

// Face records hold only vertex numbers, so only vertex positions move.
Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // Each vertex moved is kept for undo: its object first.
  makeEveryPart();
  transformVertexPositions(m);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  // Lazy vertices are read from their batch without making objects; face entries and erased stubs
  // add nothing.
  for (const AcDbObjectId& id : vertices_) {
    const AcDbStub* s = id.stub();
    if (s != nullptr && s->lazy) {
      size_t k = 0;
      const PartsNotMade* parts = partsOf(s, k);
      if (parts != nullptr && !s->erased && k < parts->points.size()) extents.addPoint(parts->points[k]);
      continue;
    }
    if (auto* v = peek<AcDbPolyFaceMeshVertex>(id)) extents.addPoint(v->position());
  }
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbPolyFaceMesh");
  f->writeInt16(66, 1);
  f->writePoint3d(10, AcGePoint3d(0, 0, 0));
  f->writeInt16(70, kPolylinePolyface);
  // The counts are written from counts(), which also covers lazy parts not yet made.
  f->writeInt16(71, static_cast<int>(counts().vertices));
  f->writeInt16(72, static_cast<int>(counts().faces));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // The counts (71, 72) follow from the vertices read.
  return zr::db::readSubclass(f, "AcDbPolyFaceMesh", [](const resbuf&) { return true; });
}

// Lazy parts are made by their owner: polyface meshes and block references; any other owner gives
// null.
AcDbObject* zr::db::makeLazyObject(const AcDbObject& owner, const AcDbStub* stub) {
  if (const auto* mesh = AcDbPolyFaceMesh::cast(&owner)) return mesh->zrMakePart(stub);
  if (const auto* reference = AcDbBlockReference::cast(&owner)) return reference->zrMakePart(stub);
  return nullptr;
}
