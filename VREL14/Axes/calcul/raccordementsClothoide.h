// Clothoid connections: a straight line to a circle, two circles through a connecting arc,
// and two circles through a common inflection point (C and S shapes).
//
// Each engine has two halves: `calculer...` (here) finds the pieces and changes nothing in the
// drawing (its result says what would be drawn); `raccorder...` (raccordementsClothoideDessin.h)
// calls it and draws the result. Radii and parameters must be positive: 0 or less, or a value
// that is not finite, is refused (result 0, nothing drawn). A piece that cannot be placed says
// so through `messages` ("\nErreur CL1 !!!", "\nErreur CL2 !!!").
//
// Turns of three points P -> Q -> R are those of orientationPoints: clockwise (> 0),
// counter-clockwise (< 0), collinear (0).
#pragma once

#include "clothoide.h"
#include "suiviCalcul.h"

// A clothoid from the line P1P2 (infinite radius, tangent to the line) to the circle (C, R),
// tangent to it. The circle must lie clear of the line; the piece turns towards it (mirrored
// when C lies right of P1 -> P2). The length is found by bisection, to a relative 1e-15 or
// 200 halvings, and accepted when the start lies within 1e-6 of the line; it is then moved
// onto the line exactly. 1 when found.
int calculerRaccordDroiteCercle(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& C, double R,
                                clothoide& K);

// From the circle (C1, R1), a clothoid of parameter A1 to an arc of radius Rc, then a clothoid
// of parameter A2 to the circle (C2, R2). `pick` (where the first circle was picked) chooses
// the turn, and between two places of the arc the one farther from it.
struct raccordCerclesParArc {
  clothoide K1, K2;
  AcGePoint2d centreArc;       // U
  int nombreCentres = 0;       // candidate places of U: 1 or 2 (0: no connection)
  bool pieces = false;         // the clothoids are drawn (not when both end on the same centre)
  bool arc = false;            // the arc is drawn (its end tangents meet)
  double debutArc = 0.0, finArc = 0.0;  // counter-clockwise from debutArc to finArc
};
// The number of candidate places of the arc's centre (0 when the circles swept by the two
// clothoids' arc-end centres do not meet).
int calculerRaccordCerclesParArc(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                                 const AcGePoint2d& C2, double R2, double Rc, raccordCerclesParArc& r,
                                 messagesCalcul& messages = aucunMessage());

// From the circle (C1, R1), a clothoid of parameter A1 down to an inflection point, then (after
// a straight when the two do not meet) a clothoid of parameter A2 up to the circle (C2, R2).
// mode 0: a C shape, mode 1: an S shape.
struct raccordDeuxCercles {
  clothoide K1, K2;
  bool droite = false;  // the straight between the two inflection points is drawn
  AcGePoint2d debutDroite, finDroite;
};
// 1 when found: the ray along which the second clothoid slides must meet the circle of centre
// C1 through C2 exactly once.
int calculerRaccordDeuxCercles(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                               const AcGePoint2d& C2, double R2, int mode, raccordDeuxCercles& r,
                               messagesCalcul& messages = aucunMessage());
