// Helpers of the clothoid tests: pieces built in one call, points and tangents as values, and
// the comparison of two pieces as curves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "clothoide.h"

namespace test_clothoide {

constexpr double kPi = std::numbers::pi;

struct placement {
  double sDebut, sFin, A;
  double x = 0.0, y = 0.0, orientation = 0.0;
  int miroir = 0;
};

inline clothoide piece(const placement& p) {
  clothoide k;
  k.setAbscissesEtParametre(p.sDebut, p.sFin, p.A);
  k.setOrigine(p.x, p.y);
  k.setOrientation(p.orientation);
  k.setMiroir(p.miroir);
  return k;
}

inline AcGePoint2d pointA(const clothoide& k, double s) {
  AcGePoint2d p;
  k.getPointA(s, p);
  return p;
}

inline AcGeVector2d tangenteA(const clothoide& k, double s) {
  AcGeVector2d t;
  k.getTangente(s, t);
  return t;
}

// The angle from u to v in (-pi, pi].
inline double angleSigne(const AcGeVector2d& u, const AcGeVector2d& v) {
  return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
}

// The two pieces are the same curve, run the same way: equal points at equal fractions of
// their lengths, from abscisseMin to abscisseMax.
inline void memeCourbe(const clothoide& attendu, const clothoide& lu, double tolerance) {
  EXPECT_NEAR(lu.getParametre(), attendu.getParametre(), tolerance);
  EXPECT_NEAR(lu.abscisseMin(), attendu.abscisseMin(), tolerance);
  EXPECT_NEAR(lu.abscisseMax(), attendu.abscisseMax(), tolerance);
  for (int i = 0; i <= 20; ++i) {
    const double f = i / 20.0;
    const AcGePoint2d a = pointA(attendu, attendu.abscisseMin() + f * (attendu.abscisseMax() - attendu.abscisseMin()));
    const AcGePoint2d b = pointA(lu, lu.abscisseMin() + f * (lu.abscisseMax() - lu.abscisseMin()));
    EXPECT_LE(a.distanceTo(b), tolerance) << "fraction " << f;
  }
}

// Greatest distance from the curve between abscissas s0 and s1 to the segment of its ends.
inline double ecartCorde(const clothoide& k, double s0, double s1, int n = 24) {
  const AcGePoint2d a = pointA(k, s0), b = pointA(k, s1);
  const AcGeVector2d ab = b - a;
  double ecart = 0.0;
  for (int i = 1; i < n; ++i) {
    const AcGePoint2d p = pointA(k, s0 + (s1 - s0) * i / n);
    const double l2 = ab.dotProduct(ab);
    const double t = l2 > 0.0 ? std::clamp((p - a).dotProduct(ab) / l2, 0.0, 1.0) : 0.0;
    ecart = std::max(ecart, p.distanceTo(a + ab * t));
  }
  return ecart;
}

}  // namespace test_clothoide
