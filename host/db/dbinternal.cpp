// Private helpers of the database: ECS axes, matrix application, strings.
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "db/dbapserv.h"
#include "db/dbfinite.h"
#include "db/dbmain.h"

namespace zr::db {

// Lengths at or below 1e-12 fall back to world z, and so do NaN lengths, because the negated test
// fails for them; any other vector is divided by its length, so (3,4,0) gives (0.6,0.8,0).
AcGeVector3d safeNormal(const AcGeVector3d& n) {
  const double len = n.length();
  if (!(len > 1e-12)) return AcGeVector3d(0, 0, 1);
  // A normal already of unit length is kept as given (a file read back stays the same).
  if (std::fabs(len - 1.0) <= 1e-12) return n;
  return n / len;
}

// Compares each component with world z to within 1e-12 without normalizing, so (0,0,2) is not the
// default; callers use this to skip the ECS conversion.
bool isDefaultNormal(const AcGeVector3d& n) {
  return std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && std::fabs(n.z - 1.0) < 1e-12;
}

void ecsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis) {
  const AcGeVector3d n = safeNormal(normal);
  // The arbitrary axis rule: near the world z axis take world y x n, else world z x n.
  const double limit = 1.0 / 64.0;
  AcGeVector3d ax;
  // Near the z axis, world y × n has a length close to 1; elsewhere world z × n has length
  // sqrt(x²+y²), which is at least 1/64, so the divisions below never meet zero. For example, n =
  // (1,0,0) gives the x axis (0,1,0) and the y axis (0,0,1).
  if (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ax = AcGeVector3d(0, 1, 0).crossProduct(n);
  else ax = AcGeVector3d(0, 0, 1).crossProduct(n);
  xAxis = ax / ax.length();
  const AcGeVector3d ay = n.crossProduct(xAxis);
  yAxis = ay / ay.length();
}

AcGePoint3d worldToEcs(const AcGeVector3d& normal, const AcGePoint3d& p) {
  if (isDefaultNormal(normal)) return p;
  AcGeVector3d ax, ay;
  ecsAxes(normal, ax, ay);
  const AcGeVector3d v = p.asVector();
  // The axes are orthonormal, so dot products project p onto them; ecsToWorld undoes this by
  // summing the same axes scaled by the coordinates.
  return AcGePoint3d(v.dotProduct(ax), v.dotProduct(ay), v.dotProduct(safeNormal(normal)));
}

AcGePoint3d ecsToWorld(const AcGeVector3d& normal, const AcGePoint3d& p) {
  if (isDefaultNormal(normal)) return p;
  AcGeVector3d ax, ay;
  ecsAxes(normal, ax, ay);
  const AcGeVector3d w = ax * p.x + ay * p.y + safeNormal(normal) * p.z;
  return AcGePoint3d(w.x, w.y, w.z);
}

AcGePoint3d xformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  double r[4];
  // Each row i of the matrix is multiplied by (x, y, z, 1); r[3] is the homogeneous weight.
  for (int i = 0; i < 4; ++i) r[i] = m(i, 0) * p.x + m(i, 1) * p.y + m(i, 2) * p.z + m(i, 3);
  // Divides only by a weight other than 0 and 1: with identity rows above and a last row of
  // (0,0,0,2), the point (2,4,6) comes out as (1,2,3); a weight of 0 returns the rows undivided.
  if (r[3] != 0.0 && r[3] != 1.0) return AcGePoint3d(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
  return AcGePoint3d(r[0], r[1], r[2]);
}

AcGeVector3d xformVector(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  // Uses only the upper 3×3 block, so translations leave vectors unchanged.
  return AcGeVector3d(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                      m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

double planeScale(const AcGeMatrix3d& m, const AcGeVector3d& normal) {
  AcGeVector3d ax, ay;
  ecsAxes(normal, ax, ay);
  // Both axes are unit vectors, so their lengths after the transform are the axis scales: scaling
  // x by 4 and y by 1 about normal z gives sqrt(4·1) = 2, and a mirror still gives a positive
  // value.
  return std::sqrt(xformVector(m, ax).length() * xformVector(m, ay).length());
}

std::string upper(const char* s) { return zr::text::toUpper(s != nullptr ? s : ""); }

bool equalsNoCase(const char* a, const char* b) { return zr::text::equalNoCase(a != nullptr ? a : "", b != nullptr ? b : ""); }

resbuf* keepNodes(resbuf* chain, const std::function<bool(const resbuf&)>& keep) {
  // A zeroed node on the stack stands before the first kept node, so linking the first kept node
  // needs no special case; the result is its rbnext.
  resbuf head{};
  resbuf* tail = &head;
  for (resbuf* rb = chain; rb != nullptr;) {
    resbuf* next = rb->rbnext;
    // The node is cut off before keep sees it, so acutRelRb frees that node alone and not the rest
    // of the chain.
    rb->rbnext = nullptr;
    if (keep(*rb)) {
      tail->rbnext = rb;
      tail = rb;
    } else {
      acutRelRb(rb);
    }
    rb = next;
  }
  return head.rbnext;
}

char* mallocCopy(const std::string& s) {
  // The extra byte holds the terminating null; null comes back when malloc fails.
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p != nullptr) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

double normalizeAngle(double a) {
  const double twoPi = 2.0 * M_PI;
  if (!std::isfinite(a)) return 0.0;
  // fmod keeps the sign of a, so -pi/2 becomes 3pi/2 once 2pi is added; a tiny negative can round
  // to exactly 2pi in that addition, and the next step folds it back to 0.
  a = std::fmod(a, twoPi);
  if (a < 0) a += twoPi;
  if (a >= twoPi) a -= twoPi;
  return a;
}

bool readAngle(AcDbDxfFiler* filer, double value, double& out) {
  // Drawing files give degrees, so 90 becomes pi/2 before reducedAngle.
  if (filer->filerType() == AcDbDxfFiler::kFileFiler) {
    out = reducedAngle(value * M_PI / 180.0);
    return true;
  }
  if (takeAngle(value, out)) return true;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", value);
  filer->setError(Acad::eInvalidInput,
                  std::string("angle ") + shown + " refusé : au-delà de 2^55 radians, il ne désigne plus aucune direction");
  return false;
}

AcDbDatabase* databaseFor(const AcDbObject* obj) {
  // The object's own database comes first; the working database serves a null object or one with
  // no database.
  if (obj != nullptr && obj->database() != nullptr) return obj->database();
  return acdbHostApplicationServices()->workingDatabase();
}

}  // namespace zr::db
