// Private helpers shared by the database's sources: reading loops, ECS axes, string helpers; and
// the view's highlight, which the editor above the database installs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "core/resbuf.h"
#include "db/dbdatabase.h"
#include "db/degreesmemo.h"
#include "db/dxffiler.h"
#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

namespace zr::db {

// Moves whenever an object's erased state or class changes (erase, undo, handOverTo): an owner
// that keeps counts of its sub-objects counts them again when it moved.
inline uint64_t structureSerial = 0;
inline void noteStructureChange() { ++structureSerial; }

// Reads the items of one subclass: calls fn(item) for each until a subclass marker (100) of
// another class, an embedded object (101), extended data (its application's name, 1001), a type
// (0) or the end; those are pushed back. fn returns true for an item it took, false for one that
// is not the class's (kept by the filer and written back in place: a group of an extended data
// code before the extended data among them), or false with an error set on the filer to stop
// reading.
template <class Fn>
Acad::ErrorStatus readSubclass(AcDbDxfFiler* filer, const char* marker, Fn fn) {
  filer->atSubclassData(marker);
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus es = filer->readItem(&item);
    if (es == Acad::eEndOfFile) return Acad::eOk;
    if (es != Acad::eOk) return es;
    if (item.restype == 100 || item.restype == 101 || item.restype == 1001 || item.restype == -3 ||
        item.restype == 0) {
      filer->pushBackItem();
      return Acad::eOk;
    }
    if (fn(item)) continue;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    filer->zrKeepUnread(item);
  }
}

inline AcGePoint3d pointOf(const resbuf& item) {
  return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}
inline AcGeVector3d vectorOf(const resbuf& item) {
  return AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}
inline const char* stringOf(const resbuf& item) {
  return item.resval.rstring != nullptr ? item.resval.rstring : "";
}

// The x and y axes of the object coordinate system of a normal (the arbitrary axis rule).
void ecsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
// World point -> (ECS x, ECS y, elevation along the normal) and back.
AcGePoint3d worldToEcs(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGePoint3d ecsToWorld(const AcGeVector3d& normal, const AcGePoint3d& p);
// A unit normal, or (0,0,1) for a zero vector.
AcGeVector3d safeNormal(const AcGeVector3d& n);
bool isDefaultNormal(const AcGeVector3d& n);
// Applies a matrix to a point / vector (ge's versions may not be built yet).
AcGePoint3d xformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d xformVector(const AcGeMatrix3d& m, const AcGeVector3d& v);
// The scale a matrix applies to lengths in the plane of `normal` (the geometric mean of the
// two axis scales).
double planeScale(const AcGeMatrix3d& m, const AcGeVector3d& normal);

// Names without regard to case (accented letters included), a null name being empty.
std::string upper(const char* s);
bool equalsNoCase(const char* a, const char* b);
// The nodes of `chain` for which `keep` holds, in order; the others are freed. `keep` sees
// each node once, first to last (it may keep state).
resbuf* keepNodes(resbuf* chain, const std::function<bool(const resbuf&)>& keep);
// A malloc'ed copy (the host's getters hand out copies the caller frees).
char* mallocCopy(const std::string& s);
double normalizeAngle(double a);  // into [0, 2 pi)
// An angle group read: degrees in a drawing file (reduced: zr::db::reducedAngle), radians in
// entity lists and copies (zr::db::takeAngle: one beyond kAngleMax sets the filer's error, and
// false comes back).
bool readAngle(AcDbDxfFiler* filer, double value, double& out);

// A copy of an entity for `target` (its groups written and read back there: names of layers,
// styles and blocks resolve in the target, made when missing), with its extended data, owner
// and extension dictionary left out; sub-objects are not copied. Null when it cannot be made.
AcDbEntity* copyEntity(const AcDbEntity* src, AcDbDatabase* target);

// The working database, or the object's own when it has one.
AcDbDatabase* databaseFor(const AcDbObject* obj);

// How AcDbEntity::highlight and unhighlight reach the current document's view, which is the
// editor's: the editor installs its own (zr::ed::installHighlight, host/ed/dbaccess.h). It gets
// the id of an entity in a database and whether to highlight it or take the highlight off, and
// answers as highlight does. Null (the start) leaves highlight answering eNotApplicable.
using HighlightFn = Acad::ErrorStatus (*)(AcDbObjectId id, bool highlighted);
void setHighlighter(HighlightFn highlighter);

}  // namespace zr::db
