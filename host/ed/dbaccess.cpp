// Entity access over the drawing database: the entity-list functions for iteration and data,
// the entities' own geometry for extents, pick distances and crossing windows.
#include "db/entlistinternal.h"
#include "ed/dbaccess.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "db/dbcurve.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpoly.h"
#include "db/entlist.h"

namespace zr::ed {

namespace {

// Liang-Barsky: whether the segment ab meets the box [lo, hi] in the plan.
bool segmentMeetsBox(const AcGePoint3d& a, const AcGePoint3d& b, const double lo[2], const double hi[2]) {
  // t runs over [0,1] along ab and each axis narrows it to where the segment lies between the
  // box's sides; an empty range is a miss. Example: a (0,0), b (10,0), box x 2..3, y -1..1: x
  // gives t 0.2..0.3, y is parallel and inside, so true. z is ignored.
  double t0 = 0, t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y};
  const double p0[2] = {a.x, a.y};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis's sides lies between them everywhere or nowhere.
    if (d[axis] == 0) {
      if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) return false;
      continue;
    }
    double ta = (lo[axis] - p0[axis]) / d[axis], tb = (hi[axis] - p0[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

double boxDistance(const AcDbExtents& ext, const double pt[3]) {
  const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
  // The gap per axis is zero within the box's span, so a point inside gives 0; box 0..2 by 0..2
  // and point (5,6) give gaps 3 and 4, distance 5.
  const double dx = std::max({lo.x - pt[0], 0.0, pt[0] - hi.x});
  const double dy = std::max({lo.y - pt[1], 0.0, pt[1] - hi.y});
  return std::hypot(dx, dy);
}

// Plan distance from `pt` to the segment ab.
double segmentDistance(const AcGePoint3d& a, const AcGePoint3d& b, const double pt[3]) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // The projection of pt on the line, clamped to the segment; a zero-length segment measures to a.
  double t = len2 > 0 ? ((pt[0] - a.x) * dx + (pt[1] - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - pt[0], a.y + t * dy - pt[1]);
}

// The positions of a vertex owner's vertices of class V, in order.
template <class V>
std::vector<AcGePoint3d> vertexPositions(const ZrVertexOwner& owner) {
  std::vector<AcGePoint3d> out;
  for (const AcDbObjectId& id : owner.vertexIds()) {
    V* v = nullptr;
    // Erased or unreadable vertices are skipped, so the result can be shorter than the owner's
    // vertex list; each vertex opened is closed once its position is read.
    if (id.isErased() || acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk) continue;
    out.push_back(v->position());
    v->close();
  }
  return out;
}

// Faces and meshes are picked on their edges, as they are drawn: a point inside a face (a
// terrain model's triangle) is not on the mesh, so what lies there can be picked. False for
// other entities.
bool edgeDistance(AcDbEntity* ent, const double pt[3], double* dist) {
  // best stays HUGE_VAL when no edge was measured, and the function then answers false so
  // distanceTo falls back to the extents.
  double best = HUGE_VAL;
  auto edge = [&](const AcGePoint3d& a, const AcGePoint3d& b) { best = std::min(best, segmentDistance(a, b, pt)); };
  if (auto* face = AcDbFace::cast(ent)) {
    AcGePoint3d p[4];
    for (uint16_t i = 0; i < 4; ++i) face->getVertexAt(i, p[i]);
    for (int i = 0; i < 4; ++i) edge(p[i], p[(i + 1) % 4]);
  } else if (auto* pface = AcDbPolyFaceMesh::cast(ent)) {
    const std::vector<AcGePoint3d> v = vertexPositions<AcDbPolyFaceMeshVertex>(*pface);
    for (const AcDbObjectId& id : pface->vertexIds()) {
      AcDbFaceRecord* f = nullptr;
      if (id.isErased() || acdbOpenObject(f, id, AcDb::kForRead) != Acad::eOk) continue;
      int corner[4], n = 0;
      for (uint16_t i = 0; i < 4; ++i) {
        int16_t k = 0;
        f->getVertexAt(i, k);
        // Record indices count from 1 and their sign marks an invisible edge, which is still
        // measured; 0 or out-of-range indices are left out, so a triangle record (fourth index 0)
        // gives a loop of three edges.
        const int index = std::abs(static_cast<int>(k));
        if (index >= 1 && index <= static_cast<int>(v.size())) corner[n++] = index - 1;
      }
      f->close();
      for (int i = 0; i < n; ++i) edge(v[size_t(corner[i])], v[size_t(corner[(i + 1) % n])]);
    }
  } else if (auto* mesh = AcDbPolygonMesh::cast(ent)) {
    const std::vector<AcGePoint3d> v = vertexPositions<AcDbPolygonMeshVertex>(*mesh);
    // Vertices form m rows of n, row-major (index i*n+j); a negative size counts as 0, and a grid
    // larger than the vertices read gives false. A row's or column's last edge wraps only when
    // that direction is closed.
    const size_t m = size_t(std::max<int16_t>(mesh->mSize(), 0)), n = size_t(std::max<int16_t>(mesh->nSize(), 0));
    if (m * n > v.size()) return false;
    for (size_t i = 0; i < m; ++i)
      for (size_t j = 0; j < n; ++j) {
        if (j + 1 < n || mesh->isNClosed()) edge(v[i * n + j], v[i * n + (j + 1) % n]);
        if (i + 1 < m || mesh->isMClosed()) edge(v[i * n + j], v[((i + 1) % m) * n + j]);
      }
  } else {
    return false;
  }
  if (best == HUGE_VAL) return false;
  *dist = best;
  return true;
}

// An entity opened for read for the length of a scope.
class ReadEntity {
 public:
  explicit ReadEntity(const int64_t* name) {
    const ads_name n = {name[0], name[1]};
    // ent_ stays null when the name has no object id or the entity cannot be opened for read; the
    // destructor closes it once, which is why copies are deleted.
    AcDbObjectId id;
    if (acdbGetObjectId(id, n) == Acad::eOk && acdbOpenAcDbEntity(ent_, id, AcDb::kForRead) != Acad::eOk)
      ent_ = nullptr;
  }
  ~ReadEntity() {
    if (ent_ != nullptr) ent_->close();
  }
  ReadEntity(const ReadEntity&) = delete;
  ReadEntity& operator=(const ReadEntity&) = delete;
  AcDbEntity* get() const { return ent_; }

 private:
  AcDbEntity* ent_ = nullptr;
};

class DatabaseEntities : public EntityAccess {
 public:
  bool next(const int64_t* after, ads_name out) override {
    // A null `after` starts at the first main entity.
    if (after == nullptr) return zr::db::entNextMain(nullptr, out) == RTNORM;
    const ads_name a = {after[0], after[1]};
    return zr::db::entNextMain(a, out) == RTNORM;
  }
  bool mainEntity(const int64_t* ent, ads_name out) override {
    const ads_name n = {ent[0], ent[1]};
    return zr::db::entMain(n, out) == RTNORM;
  }
  bool last(ads_name out) override { return acdbEntLast(out) == RTNORM; }
  resbuf* entGet(const int64_t* ent, const resbuf* apps) override {
    const ads_name n = {ent[0], ent[1]};
    // With an application list the extended data of those applications is included.
    return apps != nullptr ? acdbEntGetX(n, apps) : acdbEntGet(n);
  }
  bool extents(const int64_t* ent, double min[3], double max[3]) override {
    ReadEntity e(ent);
    AcDbExtents ext;
    if (e.get() == nullptr || e.get()->getGeomExtents(ext) != Acad::eOk) return false;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    min[0] = lo.x, min[1] = lo.y, min[2] = lo.z;
    max[0] = hi.x, max[1] = hi.y, max[2] = hi.z;
    return true;
  }
  bool distanceTo(const int64_t* ent, const double pt[3], double* dist) override {
    ReadEntity e(ent);
    if (e.get() == nullptr) return false;
    // Tests in order: a curve's closest point found along Z, measured in plan; a point entity;
    // face and mesh edges; last the extents box, which gives 0 anywhere inside it. A curve whose
    // closest point fails falls through to the others.
    if (auto* curve = AcDbCurve::cast(e.get())) {
      AcGePoint3d on;
      const AcGePoint3d given(pt[0], pt[1], pt[2]);
      if (curve->getClosestPointTo(given, AcGeVector3d(0, 0, 1), on) == Acad::eOk) {
        *dist = std::hypot(on.x - pt[0], on.y - pt[1]);
        return true;
      }
    }
    if (auto* point = AcDbPoint::cast(e.get())) {
      *dist = std::hypot(point->position().x - pt[0], point->position().y - pt[1]);
      return true;
    }
    if (edgeDistance(e.get(), pt, dist)) return true;
    AcDbExtents ext;
    if (e.get()->getGeomExtents(ext) != Acad::eOk) return false;
    *dist = boxDistance(ext, pt);
    return true;
  }
  bool typeName(const int64_t* ent, std::string& out) override {
    ReadEntity e(ent);
    if (e.get() == nullptr) return false;
    out = e.get()->dxfTypeName();
    return true;
  }
  bool byHandle(const char* handle, ads_name out) override { return acdbHandEnt(handle, out) == RTNORM; }
  std::vector<std::string> classNames(const int64_t* ent) override {
    std::vector<std::string> names;
    ReadEntity e(ent);
    if (e.get() == nullptr) return names;
    // Names run from the entity's own class up through its parents, most derived first.
    for (const AcRxClass* c = e.get()->isA(); c != nullptr; c = c->myParent()) names.emplace_back(c->name());
    return names;
  }

  bool crossesWindow(const int64_t* ent, const double min[2], const double max[2]) override {
    ReadEntity e(ent);
    if (e.get() == nullptr) return false;
    AcDbExtents ext;
    if (e.get()->getGeomExtents(ext) != Acad::eOk) return false;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    // Entities whose extents miss the window are rejected before any finer test.
    if (lo.x > max[0] || hi.x < min[0] || lo.y > max[1] || hi.y < min[1]) return false;
    auto* curve = AcDbCurve::cast(e.get());
    if (curve == nullptr) return true;  // texts, blocks, points: their box decides
    // A curve follows its own path: chords fine enough to hold every vertex of a polyline
    // (parameters are vertex numbers there) and to follow arcs closely.
    double p0, p1;
    if (curve->getStartParam(p0) != Acad::eOk || curve->getEndParam(p1) != Acad::eOk) return true;
    // Parameter span times 8, held within 64..8192: a polyline of three segments (span 3) gives 64
    // chords, one of 2000 segments gives 8192 (16000 clamped). Any failing query answers true,
    // leaving the decision to the extents overlap.
    const int steps = static_cast<int>(std::clamp(std::ceil((p1 - p0) * 8), 64.0, 8192.0));
    AcGePoint3d prev;
    if (curve->getPointAtParam(p0, prev) != Acad::eOk) return true;
    for (int i = 1; i <= steps; ++i) {
      AcGePoint3d cur;
      if (curve->getPointAtParam(p0 + (p1 - p0) * i / steps, cur) != Acad::eOk) return true;
      if (segmentMeetsBox(prev, cur, min, max)) return true;
      prev = cur;
    }
    // False only when every chord misses the window.
    return false;
  }
};

}  // namespace

EntityAccess* databaseEntities() {
  // Created on the first call; every call returns the same instance.
  static DatabaseEntities instance;
  return &instance;
}

}  // namespace zr::ed
