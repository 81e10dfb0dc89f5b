// Finite numbers only: the database holds no infinity or NaN, so that a drawing can always be
// written (a DXF file cannot hold them) and what reads it computes on defined values. Setters,
// appends, entity lists, extended data and xrecords refuse them with eInvalidInput.
#pragma once

#include <cmath>

#include "core/resbuf.h"
#include "db/errorstatus.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;

namespace zr::db {

inline bool isFinite(double v) { return std::isfinite(v); }

// The largest angle in radians the database takes: beyond it neighbouring doubles lie more than
// a turn apart, so that no reduction modulo 2 pi means anything.
constexpr double kAngleMax = 0x1p55;
// An angle as the database keeps it: reduced modulo 2 pi keeping its sign (an angle within a
// turn either way stays as given), so that its degrees can always be written. False, `out`
// untouched, for a non-finite angle or one beyond kAngleMax, which is refused.
inline bool takeAngle(double a, double& out) {
  if (!std::isfinite(a) || std::fabs(a) >= kAngleMax) return false;
  out = std::fmod(a, 2.0 * M_PI);
  return true;
}
// An angle a drawing file gave (whose degrees are kept apart to be written back as they were):
// reduced as above whatever its size; 0 when it is not finite.
inline double reducedAngle(double a) { return std::isfinite(a) ? std::fmod(a, 2.0 * M_PI) : 0.0; }
inline bool isFinite(const AcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool isFinite(const AcGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinite(const AcGeMatrix3d& m);

// Whether a node's real or point is finite (true for values of other kinds).
bool itemIsFinite(const resbuf& item);
// Whether every real and point of a chain (entity list, extended data, xrecord) is finite.
bool chainIsFinite(const resbuf* chain);
// The same for groups kept as read (header values, kept sections), whose points read with two
// coordinates carry NaN as their z (db/dbkept.h: isFlatPoint), written back as 2D points.
bool keptChainIsFinite(const resbuf* chain);
// The same for one such item (a lone x, db/dbkept.h: isLonePoint, carries NaN as y and z).
bool keptItemIsFinite(const resbuf& item);
// Whether every number the object files is finite: its fields and its extended data. `db` is
// the database it is in or about to enter.
bool objectIsFinite(const AcDbObject& obj, AcDbDatabase* db);

// Whether the box of a circle or an arc (the centre plus or minus the radius) holds finite
// numbers: one reaching past the largest double (a circle at 1e308 of radius 1e308) could not
// count in the drawing's extents. Appends and the DXF reader refuse such an entity. True for
// other entities, whose extents are the points they hold.
bool reachIsFinite(const AcDbEntity& ent);

// Whether transforming the entity by `m` keeps its numbers finite: the matrix is finite and
// cannot carry a coordinate of the entity's extents past the largest double. Checked before a
// transformBy changes anything (a finite matrix may still overflow: a scale of 1e308).
bool transformStaysFinite(const AcDbEntity& ent, const AcGeMatrix3d& m);

}  // namespace zr::db
