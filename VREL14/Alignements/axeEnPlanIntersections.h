// Crossings of a horizontal alignment with the drawing's curves, in plan (projected on the XY
// plane): with the curves of chosen layers of model space, or with those of a selection set.
#pragma once

#include "Alignements/calcul/axeEnPlan.h"
#include "core/ads.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"

class AcDbEntity;

// One new entity per element (lines, arcs, polylines within 1e-5 of the clothoids), in no
// drawing, appended to `entites`; the caller deletes them. The array's length.
int creerEntitesTemporaires(const axeEnPlan& axe, AcArray<AcDbEntity*>& entites);
// The crossings with every curve of model space on one of the layers: per curve, in model-space
// order, its crossings sorted by x then y; `calquesPoints` gets, per point, the index in
// `calques` of the curve's layer. The same place may come twice (two curves, or a curve crossing
// at a joint). The number of points.
int intersecterCalques(const axeEnPlan& axe, const AcDbObjectIdArray& calques, AcGePoint2dArray& points,
                       AcArray<int>& calquesPoints);
// The crossings with the curves of a selection set, sorted by x then y (comparerPointsXY), points
// within 1e-6 of the one kept before them dropped. The number of points.
int intersecterSelection(const axeEnPlan& axe, const ads_name selection, AcGePoint2dArray& points);
