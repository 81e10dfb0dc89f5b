// Altitudes read across the lines of a work profile (its ground lines, then its project line):
// whether any has a piece, the lowest of their ends, the lowest and highest at one distance.
#pragma once

#include "profilTravail.h"

// Whether a ground line or the project line has a piece.
bool aDesAltitudes(const profilTravail& profil);
// The lowest end altitude of the pieces of every ground line and of the project line; 1e36
// without any piece.
double altitudeMinimaleLignes(const profilTravail& profil);
// The lowest and highest altitude at distance d of the ground lines and the project line
// (without extrapolation; lines without altitude there left out). 0 when none gives one.
int altitudesExtremes(const profilTravail& profil, double d, double* zmin, double* zmax);
