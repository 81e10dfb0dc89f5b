// Whether paths cross the border of a terrain TIN: straight segments and arcs, through the
// border's index or by a sweep of every edge.
#pragma once

#include "mntTriangles.h"

// Whether the segment a-b (z 0) crosses a border edge away from its own ends.
int segmentCoupeBord(const mntTriangles& tin, const double* a, const double* b);
// Whether the arc crosses a border edge.
int arcCoupeBord(const mntTriangles& tin, const double* centre, double rayon, double debut, double fin);
// The same two tests over every edge of the network (the reference of the border's index).
int segmentCoupeBordParBalayage(const mntTriangles& tin, const double* a, const double* b);
int arcCoupeBordParBalayage(const mntTriangles& tin, const double* centre, double rayon, double debut, double fin);
