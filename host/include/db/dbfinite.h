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
inline bool isFinite(const AcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool isFinite(const AcGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace zr::db
