// Planes in space and prism volumes.
#include "plan3d.h"

#include <cmath>

#include "Geometrie.h"

// Builds plane coefficients (a, b, c, d) from triangles and uses them to cross segments with
// planes, read altitudes off a plane and meet two planes. coefficientsPlan uses Newell's sums and
// plan3d::definirPar3Points a cross product; neither is normalised, so a residual such as a x + b
// y + c z + d grows with the triangle's size. Triangles for volumes are 9 consecutive doubles (x,
// y, z of each vertex), and their XY area comes from the shoelace formula. For the triangle (0,0),
// (1,0), (0,1), Newell's c is 1, twice its area.
void coefficientsPlan(const double* p0, const double* p1, const double* p2, double* a, double* b,
                      double* c, double* d) {
  const double* p[3] = {p0, p1, p2};
  double sa = 0.0, sb = 0.0, sc = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double* u = p[i];
    const double* v = p[(i + 1) % 3];
    sa += (u[1] - v[1]) * (u[2] + v[2]);
    sb += (u[2] - v[2]) * (u[0] + v[0]);
    sc += (u[0] - v[0]) * (u[1] + v[1]);
  }
  *a = sa;
  *b = sb;
  *c = sc;
  *d = -(sa * p0[0] + sb * p0[1] + sc * p0[2]);
}

int pointDansPlan(const double* p, double a, double b, double c, double d) {
  return std::fabs(a * p[0] + b * p[1] + c * p[2] + d) < tolerance1e8Geometrie ? 1 : 0;
}

double intersectionDroitePlan(const double* p0, const double* p1, double a, double b, double c,
                              double d, int* position) {
  double h = (p1[0] - p0[0]) * a + (p1[1] - p0[1]) * b + (p1[2] - p0[2]) * c;
  if (std::fabs(h) < tolerance1e8Geometrie) {
    if (pointDansPlan(p0, a, b, c, d)) {
      *position = 1;
      return 0.0;
    }
    *position = 0;
    return -1e38;
  }
  // Example: for the plane z = 0, (0, 0, 1, 0), and a segment from z = 2 to z = -2, h = -4 and t =
  // -2 / -4 = 0.5, position 2.
  double t = -(a * p0[0] + b * p0[1] + c * p0[2] + d) / h;
  *position = (t >= 0.0 && t <= 1.0) ? 2 : 3;
  return t;
}

int intersectionSegmentTriangle3D(double* out, const double* p0, const double* p1,
                                  const double* s0, const double* s1, const double* s2) {
  double a, b, c, d;
  coefficientsPlan(s0, s1, s2, &a, &b, &c, &d);
  int position = 0;
  double t = intersectionDroitePlan(p0, p1, a, b, c, d, &position);
  // A segment lying in the plane gives t = 0, so its start point is the one tested against the
  // triangle; a crossing beyond either end is refused.
  if (position != 1 && position != 2) return 0;
  for (int i = 0; i < 3; ++i) out[i] = p0[i] + t * (p1[i] - p0[i]);
  return pointDansTriangleTol(out, s0, s1, s2);
}

void interpolerZSurPlan(const double* s0, const double* s1, const double* s2, double* p) {
  double a, b, c, d;
  coefficientsPlan(s0, s1, s2, &a, &b, &c, &d);
  // c is exactly 0 only when the three points' signed XY area is zero, as for a vertical plane.
  if (c == 0.0) {
    p[2] = (s0[2] + s1[2] + s2[2]) / 3.0;
    return;
  }
  p[2] = (-a * p[0] - b * p[1] - d) / c;
}

namespace {
double aireXY(const double* t) {
  return std::fabs((t[7] - t[4]) * t[0] + (t[1] - t[7]) * t[3] + (t[4] - t[1]) * t[6]) / 2.0;
}
}  // namespace

// Example: the vertices (0,0,3), (2,0,3), (0,2,6) give an XY area of 2 and a mean z of 4, so a
// volume of 8.
double volumePrisme(const double* t) { return aireXY(t) * (t[2] + t[5] + t[8]) / 3.0; }

double volumeEntreTriangles(const double* bas, const double* haut) {
  // Only the XY area of `bas` is used; `haut` contributes its mean z alone.
  return aireXY(bas) * ((haut[2] + haut[5] + haut[8]) - (bas[2] + bas[5] + bas[8])) / 3.0;
}

void plan3d::definirPar3Points(const double* p1, const double* p2, const double* p3) {
  double ux = p2[0] - p1[0], uy = p2[1] - p1[1], uz = p2[2] - p1[2];
  double vx = p3[0] - p1[0], vy = p3[1] - p1[1], vz = p3[2] - p1[2];
  a = uy * vz - uz * vy;
  b = uz * vx - ux * vz;
  c = ux * vy - uy * vx;
  d = -(a * p1[0] + b * p1[1] + c * p1[2]);
}

int plan3d::intersecterAvec(const plan3d& o, double* point, double* direction) const {
  double ux = b * o.c - c * o.b, uy = c * o.a - a * o.c, uz = a * o.b - b * o.a;
  double u2 = ux * ux + uy * uy + uz * uz;
  double n1 = std::sqrt(a * a + b * b + c * c), n2 = std::sqrt(o.a * o.a + o.b * o.b + o.c * o.c);
  // Parallel when the sine of the angle between the normals is below the geometric tolerance.
  if (n1 == 0.0 || n2 == 0.0 || std::sqrt(u2) <= 1e-10 * n1 * n2) return 0;
  // The point found is the one on the line nearest the origin, since it lies in the plane of the
  // two normals; the direction is n1 x n2, of length |n1| |n2| times the sine of the angle between
  // them.
  double h1 = -d, h2 = -o.d;
  // p = (h1 (n2 x u) + h2 (u x n1)) / |u|^2 lies on both planes.
  double n2u[3] = {o.b * uz - o.c * uy, o.c * ux - o.a * uz, o.a * uy - o.b * ux};
  double un1[3] = {uy * c - uz * b, uz * a - ux * c, ux * b - uy * a};
  for (int i = 0; i < 3; ++i) point[i] = (h1 * n2u[i] + h2 * un1[i]) / u2;
  direction[0] = ux;
  direction[1] = uy;
  direction[2] = uz;
  return 1;
}

void plan3d::calculerZ(double* p) const { p[2] = zEn(p); }

double plan3d::zEn(const double* p) const { return zEn(&p[0], &p[1]); }

double plan3d::zEn(const double* x, const double* y) const {
  if (std::fabs(c) <= 1e-12) return 0.0;
  return (-a * *x - b * *y - d) / c;
}
