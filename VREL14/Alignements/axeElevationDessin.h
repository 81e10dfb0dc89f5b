// The vertical alignment in the drawing: its band in a profile view. The alignment itself
// (`Alignements/calcul/axeElevation.h`) holds the pieces and the computations.
#pragma once

#include "ge/gepnt3d.h"

class axeElevation;
class identifiant;

// The closed polyline of the band between the line and the datum y = origin y, in a profile
// view (x to the right from origin x, altitudes (z - zReference) * echelleVerticale up from
// origin y), with the colour and the extended data "ZUREREV4" (1071 the caller's identifier,
// 1070 1, 1011 the origin, 1040 the reference altitude, 1040 the scale, 1000 the name),
// appended to model space. 0 for an empty alignment or when the drawing refuses it.
int dessiner(const axeElevation& ligne, const AcGePoint3d& origine, double zReference, double echelleVerticale,
             const identifiant& idAppelant, int couleur);
// Prints "\ndump axe elevation desactivé".
void dump(const axeElevation& ligne);
