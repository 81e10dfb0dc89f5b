// Computations between a work profile's lines and a drawn profile: the project line read back
// from the project curves drawn on the sheet, and the ground line placed on the sheet. Plain data:
// the callers read the curves and draw the results.
#pragma once

#include <vector>

#include "bandeTracePlong.h"
#include "LienProfil/calcul/profilPlong.h"
#include "ge/gearrays.h"

class axeElevation;

// One project curve of a drawn profile: its two ends and its 2D segments, in drawing coordinates.
struct courbeProjetPlong {
  AcGePoint2d extremiteA, extremiteB;
  AcGePoint2dArray debuts, fins;
};

// The project line takes the curves: over each curve's extent (from the sheet's left end on, up to
// the alignment's length L) the former pieces go, then every segment, turned into (distance
// along the profile, altitude) with the level of the stretch under the curve's middle, cut to
// [0, L], is inserted. Curves wholly right of the sheet or shorter than 1e-8 are left out.
void transfererProjetDepuisPlong(const profilPlong& d, double longueurAxe,
                                 const std::vector<courbeProjetPlong>& courbes, axeElevation& projet);

// The drawing vertices of the ground line `tn` over the sheet (the alignment distance at the
// sheet's left end being distanceDebut - origine, origine the chainage of the alignment's start).
// False, nothing appended, when fewer than two vertices lie on the sheet.
bool sommetsTnSurPlong(const profilPlong& d, const axeElevation& tn, double origine, AcGePoint2dArray& sommets);

// The frame of AXEVERSPL's band under the road part placed at `voirie`: the alignment distance
// at the sheet's left end is distanceDebut - origine, as for the ground line, so that the band's
// elements and cross falls (alignment distances) fall under the sheet's chainages.
cadreBandePlong cadreBandeSurPlong(const profilPlong& d, const AcGePoint2d& voirie, double origine);

// Where a crossing at chainage c is marked on the sheet: on the value line (the ground as drawn);
// false when c lies off the sheet.
bool pointMarqueTn(const profilPlong& d, double c, AcGePoint2d* point);
