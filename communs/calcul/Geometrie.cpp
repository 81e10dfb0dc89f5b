// Geometry in the horizontal plane for the terrain model.
#include "Geometrie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gisement.h"

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;

// Twice the signed area of uvw (positive counter-clockwise).
double doubleAireSignee(const double* u, const double* v, const double* w) {
  // The cross product of v - u and w - u: u = (0, 0), v = (1, 0), w = (0, 1) gives 1, positive
  // because uvw turns counter-clockwise.
  return (v[0] - u[0]) * (w[1] - u[1]) - (w[0] - u[0]) * (v[1] - u[1]);
}

// Same side of edge (e1, e2) as the opposite vertex `o`, or on the edge.
bool memeCote(const double* p, const double* e1, const double* e2, const double* o) {
  // A zero from either turn, including orientations under the 1e-8 tolerance, counts as the same
  // side, so a point on the edge passes.
  return orientationPoints(p, e1, e2) * orientationPoints(o, e1, e2) >= 0.0;
}

bool dansTriangleParCotes(const double* p, const double* a, const double* b, const double* c) {
  // Each edge is tested against its own opposite vertex, so clockwise and counter-clockwise
  // triangles give the same answer.
  return memeCote(p, a, b, c) && memeCote(p, b, c, a) && memeCote(p, c, a, b);
}

}  // namespace

// std::atan2 gives (-pi, pi]; for dy = -1, dx = 0, its -pi/2 becomes 3 pi/2.
double atan2Positive(double dy, double dx) { return reduireTour(std::atan2(dy, dx)); }

double distanceXY(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

double distanceXY(double xa, double ya, double xb, double yb) { return std::hypot(xa - xb, ya - yb); }

double distanceXYZ(const double* a, const double* b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int angleDansSecteur(const double* centre, double debut, double fin, const double* p) {
  // p's direction and the end angle are both measured as counter-clockwise gaps from debut; p is
  // inside when its gap is no larger, so a direction exactly at debut or fin counts.
  const double a = ecartAntihoraire(debut, atan2Positive(p[1] - centre[1], p[0] - centre[0]));
  const double s = ecartAntihoraire(debut, fin);
  return a <= s ? 1 : 0;
}

double angleAuSommet(const double* sommet, const double* p1, const double* p2) {
  // Directions 3 pi/2 and 0 give 3 pi/2, folded to pi/2; directions 0 and 3 pi/2 give pi/2
  // directly, so the order of p1 and p2 does not matter.
  double d = reduireTour(atan2Positive(p1[1] - sommet[1], p1[0] - sommet[0]) -
                        atan2Positive(p2[1] - sommet[1], p2[0] - sommet[0]));
  if (d > std::numbers::pi) d = kDeuxPi - d;
  return d;
}

void placerADistance(double* p, const double* origine, double d) {
  double dx = p[0] - origine[0], dy = p[1] - origine[1];
  // Only the direction of p is kept; a negative d puts p on the other side of origine, and p[2] is
  // not written.
  double angle = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx);
  p[0] = origine[0] + d * std::cos(angle);
  p[1] = origine[1] + d * std::sin(angle);
}

double normaliserBalayage(double x) {
  const double r = reduireTour(x);
  // An arc whose end equals its start (fin - debut = 0) is a whole circle, not an empty one.
  return r < 1e-6 ? kDeuxPi : r;
}

double parametreProjection(const double* p, const double* a, const double* b) {
  double ux = b[0] - a[0], uy = b[1] - a[1];
  double l2 = ux * ux + uy * uy;
  if (l2 == 0.0) return 0.0;
  // The dot product over the squared length: 0 at a, 1 at b; a = (0, 0), b = (2, 0), p = (1, 5)
  // gives 2 / 4 = 0.5.
  return ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / l2;
}

double distance2PointLineParam(const double* p, const double* a, const double* b, double* t) {
  // Shift towards the segment so that products of large survey coordinates stay exact.
  double sx = std::floor(a[0] + b[0]) / 2.0, sy = std::floor(a[1] + b[1]) / 2.0;
  // The shift is a multiple of 0.5 applied to all three points alike, so the parameter and
  // distance are those of the given points.
  double ax = a[0] - sx, ay = a[1] - sy, bx = b[0] - sx, by = b[1] - sy;
  double px = p[0] - sx, py = p[1] - sy;
  double ux = bx - ax, uy = by - ay;
  double l2 = ux * ux + uy * uy;
  if (l2 == 0.0) {
    if (t) *t = 1e36;
    return (px - ax) * (px - ax) + (py - ay) * (py - ay);
  }
  double u = ((px - ax) * ux + (py - ay) * uy) / l2;
  if (t) *t = u;
  // The foot is a + u (b - a): a = (0, 0), b = (2, 0), p = (1, 3) give u = 0.5, foot (1, 0),
  // result 9.
  double fx = ax + u * ux - px, fy = ay + u * uy - py;
  return fx * fx + fy * fy;
}

double distance2PointLine(const double* p, const double* a, const double* b) {
  return distance2PointLineParam(p, a, b, nullptr);
}

double orientationPoints(const double* p1, const double* p2, const double* p3) {
  double ux = p2[0] - p1[0], uy = p2[1] - p1[1];
  double wx = p3[0] - p2[0], wy = p3[1] - p2[1];
  // Dividing each vector by its L1 length leaves only the directions, so the 1e-8 threshold is the
  // same at every scale and the value stays within [-1, 1].
  double lu = std::fabs(ux) + std::fabs(uy), lw = std::fabs(wx) + std::fabs(wy);
  if (lu == 0.0 || lw == 0.0) return 0.0;
  ux /= lu; uy /= lu; wx /= lw; wy /= lw;
  // The cross product negated: p1 = (0, 0), p2 = (1, 0), p3 = (1, 1) give r = 0 - 1 = -1, a left
  // turn.
  double r = uy * wx - ux * wy;
  return std::fabs(r) < tolerance1e8Geometrie ? 0.0 : r;
}

int pointDansTriangle(const double* a, const double* b, const double* c, const double* p) {
  return dansTriangleParCotes(p, a, b, c) ? 1 : 0;
}

int pointDansTriangleTol(const double* p, const double* a, const double* b, const double* c) {
  constexpr double kEps = tolerance1e8Geometrie;
  // Inside or on the border the three triangles from p share abc's area; outside they cover more:
  // for a = (0, 0), b = (2, 0), c = (0, 2), point (1, 1) gives twice-areas 2 + 0 + 2 = 4 = total,
  // point (3, 0) gives 0 + 2 + 6 = 8.
  double total = std::fabs(doubleAireSignee(a, b, c));
  double parts = std::fabs(doubleAireSignee(p, a, b)) + std::fabs(doubleAireSignee(p, b, c)) +
                 std::fabs(doubleAireSignee(p, a, c));
  // This 1e-8 is absolute, on twice the areas, not scaled by the triangle's size.
  if (std::fabs(total - parts) < kEps) return 1;
  for (const double* s : {a, b, c}) {
    double dx = p[0] - s[0], dy = p[1] - s[1];
    // Squared distances are compared with 1e-16, that is distances under 1e-8.
    if (dx * dx + dy * dy < kEps * kEps) return 1;
  }
  double o1 = orientationPoints(p, a, b), o2 = orientationPoints(p, b, c);
  double o3 = orientationPoints(p, c, a), o4 = orientationPoints(c, a, b);
  // o4 is the triangle's own turn at a; the sign p's three turns must share is chosen from it, and
  // a flat triangle (o4 = 0) takes this first branch.
  if (o4 <= 0.0) return (o1 <= kEps && o2 <= kEps && o3 <= kEps) ? 1 : 0;
  return (o1 >= -kEps && o2 >= -kEps && o3 >= -kEps) ? 1 : 0;
}

int dansRectangleSegment(const double* a, const double* b, const double* p) {
  constexpr double kMarge = 1e-6;
  return p[0] >= std::min(a[0], b[0]) - kMarge && p[0] <= std::max(a[0], b[0]) + kMarge &&
                 p[1] >= std::min(a[1], b[1]) - kMarge && p[1] <= std::max(a[1], b[1]) + kMarge
             ? 1
             : 0;
}

int pointSurSegment(const double* a, const double* b, const double* p) {
  double dx = b[0] - a[0], dy = b[1] - a[1];
  if (dx == 0.0 && dy != 0.0) {
    double ty = (p[1] - a[1]) / dy;
    return std::fabs(p[0] - a[0]) < 1e-8 && ty >= 0.0 && ty <= 1.0;
  }
  if (dy == 0.0 && dx != 0.0) {
    double tx = (p[0] - a[0]) / dx;
    return std::fabs(p[1] - a[1]) < 1e-8 && tx >= 0.0 && tx <= 1.0;
  }
  if (dx == 0.0 && dy == 0.0) return std::fabs(p[0] - a[0]) < 1e-8 && std::fabs(p[1] - a[1]) < 1e-8;
  // The x and y parameters must agree within 1e-6, relative to the segment's length: a = (0, 0), b
  // = (2, 4), p = (1, 2) give 0.5 and 0.5.
  double tx = (p[0] - a[0]) / dx, ty = (p[1] - a[1]) / dy;
  return std::fabs(tx - ty) < 1e-6 && tx >= 0.0 && tx <= 1.0;
}

droitesCroisees croiserDirections(const double* a, const double* u, const double* b, const double* v) {
  const double dx = a[0] - b[0], dy = a[1] - b[1];
  // From a + ta u = b + tb v crossed with v, then with u: a = (0, 0), u = (2, 0), b = (1, -1), v =
  // (0, 2) give det = 4, numA = numB = 2, so ta = tb = 0.5, the point (1, 0).
  return {u[0] * v[1] - u[1] * v[0], v[0] * dy - v[1] * dx, u[0] * dy - u[1] * dx};
}

droitesCroisees croiserDroites(const double* a1, const double* a2, const double* b1, const double* b2) {
  const double u[2] = {a2[0] - a1[0], a2[1] - a1[1]};
  const double v[2] = {b2[0] - b1[0], b2[1] - b1[1]};
  return croiserDirections(a1, u, b1, v);
}

int segmentsSeCoupent(const double* a1, const double* a2, const double* b1, const double* b2) {
  const droitesCroisees d = croiserDroites(a1, a2, b1, b2);
  // The parallel test is on the raw determinant, so its reach depends on the segments' lengths.
  if (std::fabs(d.det) <= 1e-8) return 0;
  const double s = d.numA / d.det;
  const double t = d.numB / d.det;
  return (s >= 0.0 && s <= 1.0 && t >= 0.0 && t < 1.0) ? 1 : 0;
}

int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         double* pt, int lignes, double* ta, double* tb) {
  // A multiple of 0.25 near the mean of the four ends; the parameters do not change, and the point
  // gets the shift back at the end.
  double sx = std::floor(a1[0] + a2[0] + b1[0] + b2[0]) / 4.0;
  double sy = std::floor(a1[1] + a2[1] + b1[1] + b2[1]) / 4.0;
  double a1x = a1[0] - sx, a1y = a1[1] - sy, a2x = a2[0] - sx, a2y = a2[1] - sy;
  double b1x = b1[0] - sx, b1y = b1[1] - sy, b2x = b2[0] - sx, b2y = b2[1] - sy;
  const double pa1[2] = {a1x, a1y}, pa2[2] = {a2x, a2y}, pb1[2] = {b1x, b1y}, pb2[2] = {b2x, b2y};
  const droitesCroisees d = croiserDroites(pa1, pa2, pb1, pb2);
  if (std::fabs(d.det) < 1e-8) return 0;
  double u = d.numA / d.det;
  double v = d.numB / d.det;
  // Written before the bounds test, so a crossing outside the segments returns 0 with ta and tb
  // set.
  if (ta) *ta = u;
  if (tb) *tb = v;
  constexpr double kTolerance = 1e-8;
  if (!lignes && !(u >= -kTolerance && u <= 1.0 + kTolerance && v >= -kTolerance && v <= 1.0 + kTolerance)) return 0;
  if (pt) {
    double xa = a1x + u * (a2x - a1x), ya = a1y + u * (a2y - a1y);
    double xb = b1x + v * (b2x - b1x), yb = b1y + v * (b2y - b1y);
    // The two points agree in exact arithmetic; their mean splits the rounding.
    pt[0] = (xa + xb) / 2.0 + sx;
    pt[1] = (ya + yb) / 2.0 + sy;
    pt[2] = 0.0;
  }
  return 1;
}

int intersectionArcs(const double* c1, double r1, double debut1, double fin1, const double* c2,
                     double r2, double debut2, double fin2, double* pt1, double* pt2) {
  double dx = c1[0] - c2[0], dy = c1[1] - c2[1];
  // With P = c1 + (X, Y), subtracting the circle equations leaves the line X dx + Y dy = h that
  // holds every crossing.
  double h = (r2 * r2 - r1 * r1 - dx * dx - dy * dy) / 2.0;
  // Concentric: different radii never meet; equal radii overlap when an end of one arc lies
  // strictly inside the other's sweep, so arcs meeting only at an end give 0.
  if (dx == 0.0 && dy == 0.0) {
    if (h != 0.0) return 0;
    double s1 = normaliserBalayage(fin1 - debut1), s2 = normaliserBalayage(fin2 - debut2);
    auto dans = [](double x, double lo, double s) { return lo < x && x < lo + s; };
    bool chevauche = dans(debut2, debut1, s1) || dans(fin2, debut1, s1) ||
                     dans(debut1, debut2, s2) || dans(fin1, debut2, s2);
    return chevauche ? 100 : 0;
  }
  double cand[2][2];
  int nc = 0;
  if (dx == 0.0) {
    // Y is fixed by h / dy; X is plus or minus the root of r1^2 - Y^2, one candidate when the
    // circles touch.
    double v = h / dy;
    if (r1 * r1 < v * v) return 0;
    double w = std::sqrt(r1 * r1 - v * v);
    cand[nc][0] = c1[0] + w; cand[nc][1] = c1[1] + v; ++nc;
    if (w != 0.0) { cand[nc][0] = c1[0] - w; cand[nc][1] = c1[1] + v; ++nc; }
  } else {
    // X = (h - Y dy) / dx put into X^2 + Y^2 = r1^2 gives this quadratic in Y.
    double qa = dx * dx + dy * dy, qb = -2.0 * h * dy, qc = h * h - r1 * r1 * dx * dx;
    double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0) return 0;
    double roots[2];
    int nr = 0;
    // Only an exactly zero discriminant gives one root; a tangency off by rounding gives two close
    // points or none.
    if (disc == 0.0) {
      roots[nr++] = -qb / (2.0 * qa);
    } else {
      double rd = std::sqrt(disc);
      roots[nr++] = (-qb + rd) / (2.0 * qa);
      roots[nr++] = (-qb - rd) / (2.0 * qa);
    }
    for (int i = 0; i < nr; ++i) {
      // c1 = (0, 0), r1 = 1, c2 = (2, 0), r2 = 1 give dx = -2, h = -2, a zero discriminant, Y = 0,
      // X = 1: the touching point (1, 0).
      cand[nc][0] = c1[0] + (h - dy * roots[i]) / dx;
      cand[nc][1] = c1[1] + roots[i];
      ++nc;
    }
  }
  int n = 0;
  for (int i = 0; i < nc; ++i) {
    // A candidate must lie on both arcs; pt2 is not written unless two are kept.
    if (!angleDansSecteur(c1, debut1, fin1, cand[i]) || !angleDansSecteur(c2, debut2, fin2, cand[i]))
      continue;
    double* out = n == 0 ? pt1 : pt2;
    out[0] = cand[i][0]; out[1] = cand[i][1]; out[2] = 0.0;
    ++n;
  }
  return n;
}

int decouperSegmentParTriangle(const double* a, const double* b, const double* triangle,
                               double* out) {
  const double* s[3] = {triangle, triangle + 3, triangle + 6};
  bool ain = dansTriangleParCotes(a, s[0], s[1], s[2]);
  bool bin = dansTriangleParCotes(b, s[0], s[1], s[2]);
  double pt[3];
  if (ain && bin) {
    out[0] = a[0]; out[1] = a[1]; out[2] = b[0]; out[3] = b[1];
    return 2;
  }
  // The inside end is the first point; the first edge crossed gives the second, and no crossing
  // found within intersectionSegments' tolerance gives 0.
  if (ain || bin) {
    const double* dedans = ain ? a : b;
    out[0] = dedans[0]; out[1] = dedans[1];
    for (int i = 0; i < 3; ++i) {
      if (intersectionSegments(a, b, s[i], s[(i + 1) % 3], pt, 0, nullptr, nullptr)) {
        out[2] = pt[0]; out[3] = pt[1];
        return 2;
      }
    }
    return 0;
  }
  // Three crossings come when the segment passes through a corner shared by two edges; a single
  // one gives 0, though out has been written.
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    if (intersectionSegments(a, b, s[i], s[(i + 1) % 3], pt, 0, nullptr, nullptr)) {
      out[2 * n] = pt[0]; out[2 * n + 1] = pt[1];
      ++n;
    }
  }
  return (n == 2 || n == 3) ? n : 0;
}

void arcDepuisBulge(const double* p1, const double* p2, double bulge, double* centre,
                    double* rayon, double* debut, double* fin) {
  if (std::fabs(bulge) < 1e-7) {
    *rayon = 0.0;
    for (int i = 0; i < 3; ++i) centre[i] = (p1[i] + p2[i]) / 2.0;
    *debut = 0.0;
    *fin = std::numbers::pi;
    return;
  }
  // The chord includes z; the radius is chord (bulge + 1 / bulge) / 4: bulge 1 and chord 2 give
  // radius 1 and k = 0, a half circle on the midpoint.
  double l = std::sqrt((p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                       (p1[2] - p2[2]) * (p1[2] - p2[2]));
  *rayon = std::fabs(l * (bulge + 1.0 / bulge) / 4.0);
  double k = (1.0 / bulge - bulge) / 4.0;
  // The centre is k chords from the midpoint along the chord turned a quarter counter-clockwise,
  // to the left of p1 -> p2 when 0 < bulge < 1.
  centre[0] = (p1[0] + p2[0]) / 2.0 + k * (p1[1] - p2[1]);
  centre[1] = (p1[1] + p2[1]) / 2.0 + k * (p2[0] - p1[0]);
  centre[2] = (p1[2] + p2[2]) / 2.0;
  double a1 = atan2Positive(p1[1] - centre[1], p1[0] - centre[0]);
  double a2 = atan2Positive(p2[1] - centre[1], p2[0] - centre[0]);
  // A negative bulge runs clockwise from p1 to p2; swapping gives the same arc counter-clockwise
  // from p2 to p1.
  if (bulge < 0.0) std::swap(a1, a2);
  *debut = a1;
  *fin = a2;
}

void interpolerZSurSegment(const double* a, const double* b, double* p) {
  if (std::fabs(b[2] - a[2]) < 1e-8) {
    p[2] = a[2];
    return;
  }
  // z is interpolated along x and along y where each varies by more than 1e-8, then averaged: a =
  // (0, 0, 0), b = (2, 2, 4), p = (1, 1) give 2 twice, so 2.
  double somme = 0.0;
  int n = 0;
  if (std::fabs(b[0] - a[0]) > 1e-8) {
    somme += a[2] + (p[0] - a[0]) / (b[0] - a[0]) * (b[2] - a[2]);
    ++n;
  }
  if (std::fabs(b[1] - a[1]) > 1e-8) {
    somme += a[2] + (p[1] - a[1]) / (b[1] - a[1]) * (b[2] - a[2]);
    ++n;
  }
  p[2] = n ? somme / n : (a[2] + b[2]) / 2.0;
}

int pointAAltitude(sommetMnt* dst, const sommetMnt* a, const sommetMnt* b, const sommetMnt* prev,
                   double z) {
  bool aEnZ = a->z == z, bEnZ = b->z == z;
  if (!aEnZ && !bEnZ) {
    // A level edge away from z has no point at that altitude.
    if (b->z == a->z) return 0;
    // z = 15 on an edge from 10 to 20 gives t = 0.5, the midpoint in x and y.
    double t = (z - a->z) / (b->z - a->z);
    dst->x = a->x + t * (b->x - a->x);
    dst->y = a->y + t * (b->y - a->y);
    dst->z = z;
    return 1;
  }
  if (aEnZ && !bEnZ) { *dst = *a; return 1; }
  if (bEnZ && !aEnZ) { *dst = *b; return 1; }
  // An edge lying at z: with prev, the end nearer prev in x and y (a on a tie); without it, b when
  // a's utilise is non-zero, else a.
  if (prev) {
    double da = (a->x - prev->x) * (a->x - prev->x) + (a->y - prev->y) * (a->y - prev->y);
    double db = (b->x - prev->x) * (b->x - prev->x) + (b->y - prev->y) * (b->y - prev->y);
    *dst = db < da ? *b : *a;
  } else {
    *dst = a->utilise != 0 ? *b : *a;
  }
  return 1;
}

double aireTriangle(const double* a, const double* b, const double* c) {
  // Moving the points does not change the area; the shift keeps the products small.
  double sx = std::floor((a[0] + b[0] + c[0]) / 3.0), sy = std::floor((a[1] + b[1] + c[1]) / 3.0);
  double p[3][2] = {{a[0] - sx, a[1] - sy}, {b[0] - sx, b[1] - sy}, {c[0] - sx, c[1] - sy}};
  return std::fabs(doubleAireSignee(p[0], p[1], p[2])) / 2.0;
}

double aireTriangleMin(const double* a, const double* b, const double* c) {
  // Shifted by the floored minimum, every shifted coordinate is non-negative.
  double sx = std::floor(std::min({a[0], b[0], c[0]})), sy = std::floor(std::min({a[1], b[1], c[1]}));
  double p[3][2] = {{a[0] - sx, a[1] - sy}, {b[0] - sx, b[1] - sy}, {c[0] - sx, c[1] - sy}};
  return std::fabs(doubleAireSignee(p[0], p[1], p[2])) / 2.0;
}

double aireTriangle3D(const double* a, const double* b, const double* c) {
  auto dist = [](const double* u, const double* v) {
    return std::sqrt((u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) +
                     (u[2] - v[2]) * (u[2] - v[2]));
  };
  // h is ac projected on ab by the law of cosines, the height the root of ac^2 - h^2: sides 3, 4,
  // 5 give h = 0 and area 6.
  double ab = dist(a, b), ac = dist(a, c), bc = dist(b, c);
  if (ab * ac * bc == 0.0) return 0.0;
  double h = (ab * ab + ac * ac - bc * bc) / (2.0 * ab);
  // fabs keeps a slightly negative ac^2 - h^2 from rounding out of the square root.
  return std::fabs(ab * std::sqrt(std::fabs(ac * ac - h * h))) / 2.0;
}

double airePolygone(const double* xy, int n) {
  // A fan of triangles from the first vertex: the products are of differences, so coordinates
  // far from the origin cost no digits.
  double somme = 0.0;
  // Each term is the cross product of vertices i and i + 1 seen from vertex 0; under 3 points the
  // loop does not run. The unit square gives 1 + 1 = 2, an area of 1.
  for (int i = 1; i + 1 < n; ++i)
    somme += (xy[2 * i] - xy[0]) * (xy[2 * i + 3] - xy[1]) - (xy[2 * i + 1] - xy[1]) * (xy[2 * i + 2] - xy[0]);
  return 0.5 * std::fabs(somme);
}
