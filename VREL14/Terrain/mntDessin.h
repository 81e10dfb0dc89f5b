// Transient display of a TIN's edges and triangles, by a vector display (by default the one
// installed for the process: the host's screen in the plug-in).
#pragma once

#include "Terrain/calcul/traceurVecteurs.h"
#include "mntTriangles.h"

// Draws edge e as a transient vector in the colour of its state: marked 4 on the border and 3
// inside, unmarked 1 on the border and 253 inside, 0 for an edge without triangle. False when
// the screen can show no more; nothing (true) for an index out of range.
bool dessinerSegment(const mntTriangles& tin, int e, traceurVecteurs& traceur = traceurVecteursParDefaut());
// Draws every edge: colour 1 on the border, 2 inside.
void dessinerTousSegments(const mntTriangles& tin, traceurVecteurs& traceur = traceurVecteursParDefaut());
// Draws the three sides of t as transient vectors; nothing for an index out of range.
void dessinerTriangle(const mntTriangles& tin, int t, int couleur, int surbrillance,
                      traceurVecteurs& traceur = traceurVecteursParDefaut());
