// Cutting a curve drawn on a profile by vertical lines at given abscissas.
#include <algorithm>
#include <memory>

#include "db/acdb.h"
#include "db/dbents.h"
#include "utilitairesCourbes.h"

namespace {

// The pieces of `morceau` cut by the vertical line x = abscisse; empty when the line misses it
// or the cut gives nothing.
void couperMorceau(const AcDbCurve* morceau, double abscisse, AcDbVoidPtrArray& pieces) {
  AcDbXline verticale;
  verticale.setBasePoint(AcGePoint3d(abscisse, 0.0, 0.0));
  verticale.setUnitDir(AcGeVector3d(0.0, 1.0, 0.0));
  AcGePoint3dArray points;
  if (verticale.intersectWith(morceau, AcDb::kOnBothOperands, points) != Acad::eOk || points.isEmpty()) {
    points.setLogicalLength(0);
    morceau->intersectWith(&verticale, AcDb::kOnBothOperands, points);
  }
  AcGeDoubleArray parametres;
  for (const AcGePoint3d& p : points) {
    double t = 0.0;
    if (morceau->getParamAtPoint(p, t) == Acad::eOk) parametres.append(t);
  }
  if (parametres.isEmpty()) return;
  std::sort(parametres.begin(), parametres.end());
  double debut = 0.0, fin = 0.0;
  morceau->getStartParam(debut);
  morceau->getEndParam(fin);
  parametres.insertAt(0, debut);
  parametres.append(fin);
  if (morceau->getSplitCurves(parametres, pieces) != Acad::eOk || pieces.isEmpty()) {
    pieces.setLogicalLength(0);
    morceau->getSplitCurves(points, pieces);
  }
}

}  // namespace

void couperCourbeAuxAbscisses(AcDbCurve* courbe, const AcGeDoubleArray& abscisses, tableauCourbes& morceaux,
                              bool* etaitPolyligne, bool* convertieEnSpline) {
  morceaux.setLogicalLength(0);
  *etaitPolyligne = false;
  *convertieEnSpline = false;
  if (courbe == nullptr) return;
  AcDbCurve* premier = courbe;
  if (const auto* p = AcDb2dPolyline::cast(courbe)) {
    *etaitPolyligne = true;
    const bool splinee = p->polyType() == AcDb::k2dQuadSplinePoly || p->polyType() == AcDb::k2dCubicSplinePoly;
    premier = splinee ? static_cast<AcDbCurve*>(splineDepuisPolyline2d(p))
                      : static_cast<AcDbCurve*>(lwpolyDepuisPolyline2d(p));
    if (premier == nullptr) return;
    *convertieEnSpline = splinee;
  }
  morceaux.append(premier);
  for (double x : abscisses) {
    tableauCourbes suivants;
    for (AcDbCurve* m : morceaux) {
      AcDbVoidPtrArray pieces;
      couperMorceau(m, x, pieces);
      if (pieces.isEmpty()) {
        suivants.append(m);
        continue;
      }
      for (void* piece : pieces) suivants.append(static_cast<AcDbCurve*>(piece));
      if (m != courbe) delete m;
    }
    morceaux = suivants;
  }
  // A cut that left one piece changed nothing: the curve itself stands for it.
  if (morceaux.length() == 1 && morceaux[0] != courbe) {
    delete morceaux[0];
    morceaux[0] = courbe;
  }
}
