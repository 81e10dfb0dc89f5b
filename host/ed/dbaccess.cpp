// Entity access over the drawing database: the entity-list functions for iteration and data,
// the entities' own geometry for extents, pick distances and crossing windows.
#include "ed/dbaccess.h"

#include <algorithm>
#include <cmath>

#include "db/dbcurve.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entlist.h"

namespace zr::ed {

namespace {

// Liang-Barsky: whether the segment ab meets the box [lo, hi] in the plan.
bool segmentMeetsBox(const AcGePoint3d& a, const AcGePoint3d& b, const double lo[2], const double hi[2]) {
  double t0 = 0, t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y};
  const double p0[2] = {a.x, a.y};
  for (int axis = 0; axis < 2; ++axis) {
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
  const double dx = std::max({lo.x - pt[0], 0.0, pt[0] - hi.x});
  const double dy = std::max({lo.y - pt[1], 0.0, pt[1] - hi.y});
  return std::hypot(dx, dy);
}

// An entity opened for read for the length of a scope.
class ReadEntity {
 public:
  explicit ReadEntity(const int64_t* name) {
    const ads_name n = {name[0], name[1]};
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

// Whether the entity belongs to another entity (a vertex or the end of an old-style polyline, an
// attribute of a block reference): picks, selections and extents see its owner instead.
bool isSubEntity(const ads_name name) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return false;
  AcDbObjectId owner;
  {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
    owner = object->ownerId();
    object->close();
  }
  AcDbObject* parent = nullptr;
  if (owner.isNull() || acdbOpenObject(parent, owner, AcDb::kForRead) != Acad::eOk) return false;
  const bool entity = AcDbEntity::cast(parent) != nullptr;
  parent->close();
  return entity;
}

class DatabaseEntities : public EntityAccess {
 public:
  bool next(const int64_t* after, ads_name out) override {
    ads_name cursor = {0, 0};
    if (after != nullptr) cursor[0] = after[0], cursor[1] = after[1];
    while (acdbEntNext(after != nullptr ? cursor : nullptr, out) == RTNORM) {
      if (!isSubEntity(out)) return true;
      cursor[0] = out[0];
      cursor[1] = out[1];
      after = cursor;
    }
    return false;
  }
  bool last(ads_name out) override { return acdbEntLast(out) == RTNORM; }
  resbuf* entGet(const int64_t* ent, const resbuf* apps) override {
    const ads_name n = {ent[0], ent[1]};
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
    AcDbExtents ext;
    if (e.get()->getGeomExtents(ext) != Acad::eOk) return false;
    *dist = boxDistance(ext, pt);
    return true;
  }
  bool byHandle(const char* handle, ads_name out) override { return acdbHandEnt(handle, out) == RTNORM; }
  std::vector<std::string> classNames(const int64_t* ent) override {
    std::vector<std::string> names;
    ReadEntity e(ent);
    if (e.get() == nullptr) return names;
    for (const AcRxClass* c = e.get()->isA(); c != nullptr; c = c->myParent()) names.emplace_back(c->name());
    return names;
  }

  bool crossesWindow(const int64_t* ent, const double min[2], const double max[2]) override {
    ReadEntity e(ent);
    if (e.get() == nullptr) return false;
    AcDbExtents ext;
    if (e.get()->getGeomExtents(ext) != Acad::eOk) return false;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    if (lo.x > max[0] || hi.x < min[0] || lo.y > max[1] || hi.y < min[1]) return false;
    auto* curve = AcDbCurve::cast(e.get());
    if (curve == nullptr) return true;  // texts, blocks, points: their box decides
    // A curve follows its own path: chords fine enough to hold every vertex of a polyline
    // (parameters are vertex numbers there) and to follow arcs closely.
    double p0, p1;
    if (curve->getStartParam(p0) != Acad::eOk || curve->getEndParam(p1) != Acad::eOk) return true;
    const int steps = static_cast<int>(std::clamp(std::ceil((p1 - p0) * 8), 64.0, 8192.0));
    AcGePoint3d prev;
    if (curve->getPointAtParam(p0, prev) != Acad::eOk) return true;
    for (int i = 1; i <= steps; ++i) {
      AcGePoint3d cur;
      if (curve->getPointAtParam(p0 + (p1 - p0) * i / steps, cur) != Acad::eOk) return true;
      if (segmentMeetsBox(prev, cur, min, max)) return true;
      prev = cur;
    }
    return false;
  }
};

}  // namespace

EntityAccess* databaseEntities() {
  static DatabaseEntities instance;
  return &instance;
}

}  // namespace zr::ed
