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

// The bearing of the direction (dx, dy) in `unite`, in [0, tourUnite(unite)): a value that
// rounds to a full turn is 0, so a target a hair west of north is due north. The null
// direction (a target on the station) has the bearing of atan2(0, 0): east, pi / 2.
double gisement(double dx, double dy, int unite = kUniteRadians);
