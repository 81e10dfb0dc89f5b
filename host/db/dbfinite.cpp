// Finite numbers only: the checks shared by setters, appends and entity lists.
#include "db/dbfinite.h"

#include <algorithm>
#include <cfloat>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbfiniteinternal.h"
#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dbmain.h"

namespace zr::db {

namespace {

// A filer that only looks: every real and point written is checked, nothing is kept.
class FiniteCheckFiler : public AcDbDxfFiler {
 public:
  // Reads report end of file and only writeResBuf does any work, so running an object's
  // dxfOutFields through this filer is purely a check.
  explicit FiniteCheckFiler(AcDbDatabase* db) : db_(db) {}
  // As entity lists see the object: kept 2D points with z = 0 (see keptChainIsFinite).
  FilerType filerType() const override { return kResBufFiler; }
  AcDbDatabase* database() const override { return db_; }
  Acad::ErrorStatus readItem(resbuf*) override { return Acad::eEndOfFile; }
  Acad::ErrorStatus pushBackItem() override { return Acad::eInvalidInput; }
  bool atEOF() override { return true; }
  Acad::ErrorStatus writeResBuf(const resbuf& item) override {
    // Once one item is not finite the flag stays false, but each write still returns eOk, so the
    // object goes on writing all its fields.
    finite_ = finite_ && itemIsFinite(item);
    return Acad::eOk;
  }
  bool finite() const { return finite_; }

 private:
  AcDbDatabase* db_;
  bool finite_ = true;
};

}  // namespace

bool isFinite(const AcGeMatrix3d& m) {
  // Every entry of the matrix must be finite, including the translation and the bottom row.
  for (const auto& row : m.entry)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

bool itemIsFinite(const resbuf& item) {
  // The kind comes from the group code alone; values that are neither reals nor points always
  // pass.
  switch (acutRbValueKind(item.restype)) {
    case RbValueKind::Real: return std::isfinite(item.resval.rreal);
    case RbValueKind::Point:
      return std::isfinite(item.resval.rpoint[0]) && std::isfinite(item.resval.rpoint[1]) &&
             std::isfinite(item.resval.rpoint[2]);
    default: return true;
  }
}

bool chainIsFinite(const resbuf* chain) {
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    if (!itemIsFinite(*rb)) return false;
  return true;
}

bool keptItemIsFinite(const resbuf& item) {
  // A flat point carries NaN as its z, so only x and y are tested; any other item gets the
  // ordinary check.
  if (!isFlatPoint(item)) return itemIsFinite(item);
  return std::isfinite(item.resval.rpoint[0]) && std::isfinite(item.resval.rpoint[1]);
}

bool keptChainIsFinite(const resbuf* chain) {
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    if (!keptItemIsFinite(*rb)) return false;
  return true;
}

bool objectIsFinite(const AcDbObject& obj, AcDbDatabase* db) {
  return obj.zrFieldsFinite(db) && chainIsFinite(obj.xDataChain());
}

bool reachIsFinite(const AcDbEntity& ent) {
  // Only circles and arcs are tested, and one whose extents cannot be computed is let through.
  if (AcDbCircle::cast(&ent) == nullptr && AcDbArc::cast(&ent) == nullptr) return true;
  AcDbExtents ext;
  if (ent.getGeomExtents(ext) != Acad::eOk) return true;
  return isFinite(ext.minPoint()) && isFinite(ext.maxPoint());
}

bool transformStaysFinite(const AcDbEntity& ent, const AcGeMatrix3d& m) {
  if (!isFinite(m)) return false;
  // linear is the largest absolute entry of the upper 3×3 block and shift the largest absolute
  // translation; the bottom row is not considered.
  double linear = 0, shift = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) linear = std::max(linear, std::fabs(m.entry[r][c]));
    shift = std::max(shift, std::fabs(m.entry[r][3]));
  }
  // size is the largest absolute coordinate of the extents; without extents it stays 0 and only
  // the shift is bounded. Example: a scale of 2 on extents reaching 1e300 gives 6e300, under
  // DBL_MAX/16 ≈ 1.1e307, and passes; a scale of 1e308 on a unit box gives 3e308, which overflows
  // to infinity and fails.
  double size = 0;
  AcDbExtents ext;
  if (ent.getGeomExtents(ext) == Acad::eOk) {
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    for (double v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z}) size = std::max(size, std::fabs(v));
  }
  // A new coordinate is three products and a shift; the margin covers what derives from it
  // (lengths, heights, bulges).
  return 3 * linear * size + shift < DBL_MAX / 16;
}

}  // namespace zr::db

bool AcDbObject::zrFieldsFinite(AcDbDatabase* db) const {
  zr::db::FiniteCheckFiler filer(db);
  // The status of dxfOutFields is ignored; only whether every written real and point was finite
  // counts. Because the filer reports kResBufFiler, the fields are written as for an entity list,
  // so erased members of a group are included.
  dxfOutFields(&filer);
  return filer.finite();
}
