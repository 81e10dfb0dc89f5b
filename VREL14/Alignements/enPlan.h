// Drawing entities seen from above: points brought into the plan and the test that an entity
// lies in it.
#pragma once

#include <cmath>

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

inline AcGePoint2d enPlan(const AcGePoint3d& p) { return {p.x, p.y}; }

// An entity whose normal leaves the z axis by more than this (sine) is not in the plan: seen
// from above its arcs are ellipses, which no alignment element describes.
inline bool normaleVerticale(const AcGeVector3d& n) {
  const double longueur = n.length();
  return longueur > 0.0 && std::hypot(n.x, n.y) <= 1e-9 * longueur;
}
