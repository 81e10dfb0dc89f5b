// The profile of a terrain section folded beside its path: each terrain point lifted to the left
// of the direction of travel in proportion to its height above a comparison level (C:QPRELEV).
// Plain geometry on the section's points; the command picks the path, cuts the model and draws
// the polyline (sectionsMntDessin.cpp).
#pragma once

#include <functional>
#include <vector>

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

// A point of a section: on the path in plan, z on the terrain.
struct pointSection {
  double x, y, z;
};

// The lowest z of the points; +infinity when there is none.
double altitudeMinSection(const std::vector<pointSection>& points);
// The comparison level offered: a metre below the lowest point, rounded down to the metre.
double planComparaisonDefaut(double zmin);

// The profile beside a line from `debut` to `fin`: `debut`, then each point at its plan distance
// d from `debut` measured along the line, moved to the left of the line by (z - reference) x
// facteur, then `fin` (the command closes it).
std::vector<AcGePoint2d> profilLeLongDeLigne(const AcGePoint2d& debut, const AcGePoint2d& fin,
                                             const std::vector<pointSection>& points, double reference,
                                             double facteur);

// The path's direction at a point of it (any length); false, or a null vector, when it has none.
using directionChemin = std::function<bool(const AcGePoint3d& point, AcGeVector3d& direction)>;

// The profile beside a path: `debut`, then each point (at z 0) moved to the left of the path's
// direction there by (z - reference) x facteur (a point where the path has no direction is left
// out), then `fin`.
std::vector<AcGePoint2d> profilLeLongDeChemin(const AcGePoint2d& debut, const AcGePoint2d& fin,
                                              const std::vector<pointSection>& points, double reference,
                                              double facteur, const directionChemin& direction);
