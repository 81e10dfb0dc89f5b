// Exact orientation and in-circle tests on double coordinates: a floating-point evaluation
// with a proven error bound decides the clear cases, and exact expansion arithmetic (sums of
// non-overlapping doubles) decides the rest, so every answer is the sign of the true value.
#pragma once

#include <cmath>

// Points are read as (x, y) from the first two doubles.
//
// The sign of the doubled area of abc: +1 when a, b, c turn counter-clockwise, -1 clockwise,
// 0 exactly collinear.
inline int orientationExacte(const double* a, const double* b, const double* c);

// +1 when d lies strictly inside the circle through a, b, c, -1 strictly outside, 0 exactly on
// it, for a, b, c counter-clockwise (the sign is reversed for clockwise ones; collinear a, b, c
// give the orientation of d against their line, times a factor of the same sign).
inline int dansCercleExact(const double* a, const double* b, const double* c, const double* d);

// The in-circle sign with exact ties decided, as if every point were lowered by an
// infinitesimal amount, the more the earlier it comes in (x, y) order: where d lies exactly on
// the circle through a, b, c, the first of the four points in that order counts as lying just
// inside the circle through the three others. Of the two diagonals of four cocircular points
// the one kept is thus the one that touches the first of them (in a grid whose rows run along
// x, each cell's diagonal from its south-west corner to its north-east one), whatever the
// order the points come in. 0 only when two of the points coincide or three are collinear.
inline int dansCercleDepartage(const double* a, const double* b, const double* c, const double* d);
// The tie alone, for four points exactly cocircular (out of line: rarely reached).
int departageCocirculaire(const double* a, const double* b, const double* c, const double* d);

// The evaluations past the first floating-point filter (out of line: rarely reached).
int orientationAdaptative(const double* a, const double* b, const double* c, double det,
                          double permanent);
int dansCercleAdaptatif(const double* a, const double* b, const double* c, const double* d,
                        double permanent);

// The first filter inline: the determinant in doubles, trusted when its magnitude passes the
// bound on its rounding error ((3 + 16 eps) eps and (10 + 96 eps) eps of the permanent, eps
// being half a unit in the last place of 1).
inline int orientationExacte(const double* a, const double* b, const double* c) {
  const double gauche = (a[0] - c[0]) * (b[1] - c[1]);
  const double droite = (a[1] - c[1]) * (b[0] - c[0]);
  const double det = gauche - droite;
  const double permanent = std::fabs(gauche) + std::fabs(droite);
  constexpr double kBorne = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
  if (det > kBorne * permanent) return 1;
  if (-det > kBorne * permanent) return -1;
  if (permanent == 0.0) return 0;
  return orientationAdaptative(a, b, c, det, permanent);
}

inline int dansCercleExact(const double* a, const double* b, const double* c, const double* d) {
  const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
  const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double la = adx * adx + ady * ady, lb = bdx * bdx + bdy * bdy, lc = cdx * cdx + cdy * cdy;
  const double det = la * (bdxcdy - cdxbdy) + lb * (cdxady - adxcdy) + lc * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * la +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * lb +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * lc;
  constexpr double kBorne = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;
  if (det > kBorne * permanent) return 1;
  if (-det > kBorne * permanent) return -1;
  return dansCercleAdaptatif(a, b, c, d, permanent);
}

inline int dansCercleDepartage(const double* a, const double* b, const double* c, const double* d) {
  const int s = dansCercleExact(a, b, c, d);
  return s != 0 ? s : departageCocirculaire(a, b, c, d);
}
