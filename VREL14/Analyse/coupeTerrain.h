// The terrain section between two points: the ground line of the vertical plane through them,
// for the cross-section sheets.
#pragma once

#include "compat/afxtempl.h"
#include "ge/gearrays.h"
#include "segment2d.h"

class modeleTerrain;

// The terrain points (z on the surface) where the straight line from `debut` to `fin` (x and y
// count) crosses the model's edges and vertices, in order, without points within 1e-8 (3D) of
// the previous one. 1 when the walk reached `fin`, or with `partielAdmis` when it recorded at
// least two points before leaving the model (then nothing is printed); otherwise 0 with `points`
// empty, and "\nEchec !" printed when the walk left the model.
int pointsCoupeTn(modeleTerrain& modele, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis);

// The same section appended to `ligne` as segments of kind 1 from (distance from `debut`,
// altitude) to the next: the ground line in the section's own frame. 0, with `ligne` untouched,
// when the section fails or has fewer than 2 points.
int coupeTnSegments(modeleTerrain& modele, const double* debut, const double* fin, CArray<segment2d>& ligne,
                    bool partielAdmis);
