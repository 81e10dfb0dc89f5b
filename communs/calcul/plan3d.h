// Planes in space for the terrain model: the plane of a triangle, crossings of a segment with
// a plane or a triangle, prism volumes, and the class plan3d (a x + b y + c z + d = 0).
// Points are consecutive doubles x, y, z.
#pragma once

// The plane through three points by Newell's method; c is twice the signed XY area
// (positive when the points turn counter-clockwise).
void coefficientsPlan(const double* p0, const double* p1, const double* p2, double* a, double* b,
                      double* c, double* d);
// 1 when |a x + b y + c z + d| < 1e-8.
int pointDansPlan(const double* p, double a, double b, double c, double d);
// The parameter t of the crossing of the segment p0p1 with the plane. position: 0 parallel
// off the plane (t = -1e38), 1 lying in it (t = 0), 2 crossing within the segment, 3 outside.
double intersectionDroitePlan(const double* p0, const double* p1, double a, double b, double c,
                              double d, int* position);
// The crossing of the segment p0p1 with the triangle s0s1s2 in `out` (3 doubles); 1 when it
// lies in the triangle (tolerant test), 0 otherwise.
int intersectionSegmentTriangle3D(double* out, const double* p0, const double* p1,
                                  const double* s0, const double* s1, const double* s2);
// p[2] = the altitude of the plane through s0, s1, s2 at (p.x, p.y); the mean z of the three
// vertices when that plane is vertical or the triangle flat.
void interpolerZSurPlan(const double* s0, const double* s1, const double* s2, double* p);
// Volume of the vertical prism between z = 0 and a triangle (9 doubles).
double volumePrisme(const double* triangle);
// Signed volume between two triangles over the XY triangle of `bas` (negative when `haut`
// lies below `bas`).
double volumeEntreTriangles(const double* bas, const double* haut);

class plan3d {
 public:
  double a = 0.0, b = 0.0, c = 1.0, d = 0.0;

  plan3d() = default;  // z = 0
  plan3d(double a_, double b_, double c_, double d_) : a(a_), b(b_), c(c_), d(d_) {}
  plan3d(const double* p1, const double* p2, const double* p3) { definirPar3Points(p1, p2, p3); }

  // (a, b, c) = (p2 - p1) x (p3 - p1); d = -(a p1.x + b p1.y + c p1.z).
  void definirPar3Points(const double* p1, const double* p2, const double* p3);
  // The line where two planes meet: a point of it and its direction (3 doubles each); 1, or
  // 0 for parallel planes (outputs unchanged).
  int intersecterAvec(const plan3d& autre, double* point, double* direction) const;
  // p[2] = the plane's altitude at (p.x, p.y); 0 for a vertical plane (|c| <= 1e-12).
  void calculerZ(double* p) const;
  double zEn(const double* p) const;
  double zEn(const double* x, const double* y) const;
};
