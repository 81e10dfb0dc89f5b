// The loci on which a point to compute lies by one observation (a line, an arc, a circle), and
// their intersections: the candidates of the approximate coordinates.
//
// Arc angles are radians counter-clockwise from +x; an arc runs counter-clockwise from its start
// angle to its end angle. Tolerance 1e-6 (metres or radians), 1e-12 for the determinant of two
// lines.
#pragma once

#include "reseauMoindresCarres.h"

struct lieuGeometrique {
  enum genre : unsigned char { kAucun = 0, LIEU_DROITE = 1, LIEU_ARC = 2, LIEU_CERCLE = 3 };
  genre type = kAucun;
  // A line: through (x1, y1) and (x2, y2). An arc or a circle: centre (x1, y1).
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  double rayon = 0.0;
  double debut = 0.0, fin = 0.0;  // arcs
};

// Two loci that meet at an angle whose sine is below this (0.06 grade) do not fix a point: two
// lines give no candidate, and a position where every locus of a point touches the others (two
// circles that touch or just miss each other) leaves the point free along them.
constexpr double kSinusCroisementMin = 1e-3;

// A candidate point.
struct candidat {
  double x = VALEUR_INCONNUE;
  double y = VALEUR_INCONNUE;
};

// The role of the point to compute in an observation.
enum class rolePoint { station, vise, reference };

// The locus of the point to compute by observation `obs`, from the other points' current
// coordinates and the observed value.
lieuGeometrique lieuObservation(const reseauMoindresCarres& reseau, const observationMoindresCarres& obs, rolePoint role);
// The arc from which A and B are seen under the angle whose half-angle tangent is k (a circle of
// radius 0 at the middle of AB when |k| < 1e-6).
lieuGeometrique arcCapable(double xa, double ya, double xb, double yb, double k);
// The intersection of two loci: the number of candidates (0, 1, 2), in c[0] then c[1].
int intersecterLieux(const lieuGeometrique& a, const lieuGeometrique& b, candidat c[2]);
// The sine of the angle at which two loci cross at a candidate (1: at right angles, 0: touching).
// Where one has no direction there (a circle of radius 0, a candidate at its centre) it is 1.
double sinusCroisement(const lieuGeometrique& a, const lieuGeometrique& b, const candidat& c);
// How far a point lies from a locus (metres): from the line, or from the circle of a circle or an
// arc; 0 for an arc of radius 0, which has no circle to measure from.
double ecartAuLieu(const lieuGeometrique& lieu, double x, double y);
// Whether a point lies strictly inside an arc (its two ends excluded).
bool estSurArc(const lieuGeometrique& arc, double x, double y);
