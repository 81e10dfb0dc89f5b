// The slope map of a terrain model: its triangles as filled traces coloured from white (flattest)
// to blue (steepest), in classes holding equal numbers of triangles. The values and classes are
// computed in cartePentes.cpp, the traces drawn in cartePentesDessin.cpp.
#pragma once

#include <vector>

#include "mntTriangles.h"

// 1 - cos of the slope angle of the triangle abc (the share of its area in space that its plan
// area lacks): 0 when flat, toward 1 when steep; -1 for a triangle without area in space (its
// corners in line or together, within a tolerance relative to its longest side).
double valeurPente(const double* a, const double* b, const double* c);

// A triangle of the map and the colour factor of its class (0 white .. 1 blue).
struct pentePlacee {
  int triangle;
  double facteur;
};

// Every triangle with an area in space, visible or hidden, flattest first (equal values by
// index). With n classes (the triangle count, at most 50) and k triangles kept, the triangle of
// rank r is in class c = floor(r n / k), whose factor is c / n: from 0 (white) to (n - 1) / n.
std::vector<pentePlacee> pentesClassees(const mntTriangles& m);

// The red and green of a factor (blue is 255): 255 plus the whole part of -245 f (toward 0),
// 255 for f = 0; with 50 classes the steepest, f = 49/50, gets 15.
int composantePente(double facteur);

// C:CARTEPENTES: one trace per triangle of the map on the layer "Pentes terrain" (created with
// colour 1), at z 0, its last corner repeating the third, in true colour, all in one new
// anonymous group.
void dessinerCartePentes(const mntTriangles& m);
