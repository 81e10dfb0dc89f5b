// The terrain section between two points: the ground line of the vertical plane through them,
// for the cross-section sheets. Computed on a TIN, its messages said to the caller's receiver or
// through the TIN's own environment (the host's command line for the models of a drawing).
#pragma once

#include <vector>

#include "compat/afxtempl.h"
#include "ge/gearrays.h"
#include "ge/gepnt2d.h"
#include "segment2d.h"

class mntTriangles;
class messagesCalcul;

// The terrain points (z on the surface) where the straight line from `debut` to `fin` (x and y
// count) crosses the TIN's edges and vertices, in order, without points within 1e-8 (3D) of
// the previous one. 1 when the walk reached `fin`, or with `partielAdmis` when it recorded at
// least two points before leaving the TIN (then nothing is said); otherwise 0 with `points`
// empty, and "\nEchec !" said to `messages` when the walk left the TIN. The TIN does not change.
int pointsCoupeTn(const mntTriangles& tin, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis, messagesCalcul& messages);

// The same section in its own frame: (distance from `debut` in plan, altitude) of each point, in
// order; empty when the section fails or has fewer than 2 points.
std::vector<AcGePoint2d> profilCoupeTn(const mntTriangles& tin, const double* debut, const double* fin,
                                       bool partielAdmis, messagesCalcul& messages);

// The section's points, its failure said through the TIN's environment.
int pointsCoupeTn(const mntTriangles& tin, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis);
// The section in its own frame appended to a ground line (what it held stays first): the segments
// of kind 1 between consecutive points; 1, or 0 with nothing appended when the section fails or
// has fewer than 2 points, its failure said through the TIN's environment.
int coupeTnSegments(const mntTriangles& tin, const double* debut, const double* fin, CArray<segment2d>& ligne,
                    bool partielAdmis);
