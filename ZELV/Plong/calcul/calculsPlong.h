// Plain computations of the profile drawing module: slopes of segments drawn with a vertical
// scale, the slope change that keeps one end, the parabola through three points, the level of
// the stretch holding an abscissa, the position tests of curves against an abscissa.
#pragma once

#include "ge/gearrays.h"

// ((y2 - y1) / echelle) / (x2 - x1); 1e36 when x2 - x1 is exactly 0.
double penteSegment(double x1, double y1, double x2, double y2, double echelle);
// Gives the segment A-B the slope `pente` in true altitude units: the end nearer to xPique (A at
// equal distance) stays, the other moves vertically.
void appliquerPente(double xa, double* ya, double xb, double* yb, double xPique, double pente, double echelle);
// The coefficients of y = a x^2 + b x + c through three points; false when two abscissas are
// equal (the system is singular).
bool parabolePar3Points(const double x[3], const double y[3], double abc[3]);
// The level of the stretch holding relative abscissa r: stretch starts `debuts`, levels `niveaux`;
// a start within 1e-12 of r still belongs to the stretch before; 0 without levels.
double niveauReferenceEnX(const AcGeDoubleArray& debuts, const AcGeDoubleArray& niveaux, double r);

// Position of a curve with end abscissas x3, x4 against X, within 1e-6: wholly before X (touching
// allowed at one end), wholly after X, or strictly across it.
bool aDroiteDesDeux(double x, double x3, double x4);
bool aGaucheDesDeux(double x, double x3, double x4);
bool strictementEntre(double x, double x3, double x4);

// The difference label of pl_cotauto: "%+.2f" with a minus sign only for a negative difference.
void texteDifference(double difference, char* texte, int taille);
