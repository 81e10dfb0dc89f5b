// Tolerances of the alignment code: the plan geometry (points, lengths, stations) and the
// altitudes of vertical alignments; the bound of the values a stored alignment may hold.
#pragma once

#include "bornesStockage.h"

// Lengths, distances and stations of horizontal alignments below this are zero.
constexpr double tolAxePlan() { return 1e-6; }
// Two ends of horizontal alignment elements closer than this are joined.
constexpr double tolJonctionAxePlan() { return 1e-4; }
// Abscissas and lengths of vertical alignments below this are zero.
constexpr double tolAxeElevation() { return 1e-6; }
// A vertex merged into a grade piece stays within this of it (altitudes of vertical alignments).
constexpr double tolFusionElevation() { return 0.002; }
// A project piece drawn shorter than this along the profile, between two altitudes further apart
// than tolFusionElevation(), is a vertical step: no grade line has one.
constexpr double tolPieceVerticaleProjet() { return 1e-3; }
// A station this close beyond an end of a vertical alignment still takes its altitude (the end's
// grade carried on): the distance at which two stations are one.
constexpr double tolEtendueElevation() { return 1e-3; }
// Largest magnitude of a stored coordinate, abscissa, altitude, bulge or coefficient: far beyond
// any survey, and low enough that lengths, points and altitudes computed from it (extrapolated
// included) stay finite. Beyond it a record is damaged.
constexpr double valeurMaxAlignement() { return kValeurMaxStockee; }
