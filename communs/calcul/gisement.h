// Bearings and angle units of the survey computations.
//
// A bearing (gisement) is the direction of a line measured clockwise from north (+y): east is
// pi / 2, so a leg of bearing g and length d moves by (d sin g, d cos g). Angles are held in
// radians; the user chooses the unit of what is typed and shown by an index.
#pragma once

// Angle units by index: 0 grades (400 a turn), 1 degrees (360), 2 radians. Any other index is
// taken as grades, the module's default unit.
enum : int { kUniteGrades = 0, kUniteDegres = 1, kUniteRadians = 2 };

// A full turn in `unite`: 400, 360 or 2 pi.
double tourUnite(int unite);
// An angle in radians expressed in `unite`, and back. Plain scaling: no turn is taken off.
double versUnite(double radians, int unite);
double depuisUnite(double valeur, int unite);

// An angle in radians brought into [0, 2 pi) by taking off whole turns (exactly, by fmod): a
// result that rounds to 2 pi (a hair below 0, raised by a turn) is 0, so that no caller meets a
// direction of 2 pi beside one of 0. A zero keeps its sign (-2 pi gives -0).
double reduireTour(double radians);
// The counter-clockwise turn from the angle `debut` to `fin` (radians, within a turn of each
// other: directions of [0, 2 pi), an arc's start and end): fin - debut, raised by a turn when
// negative, in [0, 2 pi]. An end a full turn after the start is the whole circle (2 pi), equal
// angles turn by nothing (0), and an end a hair before the start turns by the whole circle (the
// difference raised by a turn rounds to 2 pi). Unlike reduireTour, which folds a direction, it
// keeps 2 pi apart from 0: the sweep of an arc.
double ecartAntihoraire(double debut, double fin);
// a brought into [0, m) for m > 0 by taking off whole m (a - m floor(a / m), the reduction of
// the traverse and least-squares bearings in any unit): a result that rounds to m (a hair below 0
// raised by m) is 0, so that -1e-17 in a 2 pi or 400 turn is 0, never the turn. m = 0 gives a
// unchanged; for m < 0 the result lies in (m, 0].
double positiveModulo(double a, double m);
// a brought into (-tour / 2, tour / 2] by taking off whole turns (exactly, by fmod): the smallest
// turn that brings a direction onto another. Half a turn gives +tour / 2, minus half a turn too.
double reduireDemiTour(double a, double tour);

// The bearing of the direction (dx, dy) in `unite`, in [0, tourUnite(unite)): a value that
// rounds to a full turn is 0, so a target a hair west of north is due north. The null
// direction (a target on the station) has the bearing of atan2(0, 0): east, pi / 2.
double gisement(double dx, double dy, int unite = kUniteRadians);
