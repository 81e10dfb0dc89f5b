// Draws the clothoid connections (calcul/raccordementsClothoide.h) into model space: each
// clothoid with `dessinerClothoide` (clothoideDessin.h), colour by layer, and the connecting arc
// or straight.
// Same results as the engines (0: nothing drawn); a piece that cannot be placed is said on the
// command line.
#pragma once

#include "Axes/calcul/raccordementsClothoide.h"

int raccorderDroiteCercle(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& C, double R);

int raccorderCerclesParArc(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                           const AcGePoint2d& C2, double R2, double Rc);

int raccorderDeuxCercles(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                         const AcGePoint2d& C2, double R2, int mode);
