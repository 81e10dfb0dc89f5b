// The entity of a traced contour line.
#include "entiteCourbe.h"

#include "courbeGeometrie.h"
#include "db/dbpl.h"
#include "db/dbspline.h"
#include "ge/genurb3d.h"

namespace {

// Tolerance of the spline's knot vector.
constexpr double kTolNoeuds = 1e-9;
// Chord error of the sampled smooth polyline.
constexpr double kApproximation = 0.01;
// Used for both tolerances of every final simplification.
constexpr double kSimplification = 1e-4;

AcGePoint2d milieu(const AcGePoint2d& a, const AcGePoint2d& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Returns a new polyline that belongs to no database; the caller owns it.
AcDbPolyline* polyligne(const AcGePoint2dArray& points, bool fermee, double elevation) {
  auto* pl = new AcDbPolyline(static_cast<unsigned>(points.length()));
  for (int i = 0; i < points.length(); ++i) pl->addVertexAt(static_cast<unsigned>(i), points[i]);
  pl->setClosed(fermee);
  pl->setElevation(elevation);
  return pl;
}

}  // namespace

// Open example with p0, p1, p2: the control points are p0, mid(p0p1), p1, mid(p1p2), p2, so m is 5
// and the knots are 0,0,0,1,2,3,3,3. That gives 8 = 5 + 2 + 1 knots for degree 2.
bool splineCourbe(const courbeNiveau& courbe, AcGePoint2dArray& controle, AcGeDoubleArray& noeuds) {
  controle.removeAll();
  noeuds.removeAll();
  const std::vector<AcGePoint2d>& p = courbe.points;
  size_t n = p.size();
  if (n < 2) return false;
  if (courbe.fermee) {
    while (n > 2 && p[n - 1].distanceTo(p[0]) < 1e-8) --n;
    controle.append(milieu(p[0], p[1]));
    for (size_t k = 1; k < n; ++k) {
      controle.append(p[k]);
      if (k + 1 < n) controle.append(milieu(p[k], p[k + 1]));
    }
    controle.append(p[0]);
    controle.append(milieu(p[0], p[1]));
  } else {
    controle.append(p[0]);
    for (size_t k = 0; k + 1 < n; ++k) {
      controle.append(milieu(p[k], p[k + 1]));
      controle.append(p[k + 1]);
    }
  }
  const int m = controle.length();
  noeuds.append(0.0);
  noeuds.append(0.0);
  // Two leading zeros plus the run 0..m-2 plus two trailing m-2 give m + 3 knots, clamped at both
  // ends.
  for (int k = 0; k <= m - 2; ++k) noeuds.append(static_cast<double>(k));
  noeuds.append(static_cast<double>(m - 2));
  noeuds.append(static_cast<double>(m - 2));
  return true;
}

AcDbCurve* construireEntiteCourbe(const courbeNiveau& courbe, int lissage, double elevation) {
  if (courbe.points.size() < 2) return nullptr;
  // Any value other than the two smooth kinds takes the straight polyline path.
  if (lissage != kPolyligneLissee && lissage != kSplineLissee) {
    AcGePoint2dArray points;
    size_t n = courbe.points.size();
    // The closed flag joins the last vertex to the first: the repeated first point goes.
    if (courbe.fermee && n > 2 && courbe.points[n - 1].x == courbe.points[0].x && courbe.points[n - 1].y == courbe.points[0].y)
      --n;
    for (size_t i = 0; i < n; ++i) points.append(courbe.points[i]);
    AcDbPolyline* pl = polyligne(points, courbe.fermee, elevation);
    simplifyPolyline(pl, kSimplification, kSimplification);
    return pl;
  }
  AcGePoint2dArray controle;
  AcGeDoubleArray noeuds;
  if (!splineCourbe(courbe, controle, noeuds)) return nullptr;
  if (lissage == kPolyligneLissee) {
    // A degree-2 curve built from the control points and knots; an invalid one gives no entity.
    const AcGeNurbCurve2d nurbs(2, noeuds, controle);
    if (!nurbs.isValid()) return nullptr;
    AcGePoint2dArray echantillons;
    // Sampled within the 0.01 chord error. The polyline is not flagged closed; a closed line still
    // ends where it began, because its control polygon starts and ends on one midpoint.
    nurbs.getSamplePoints(nurbs.startParam(), nurbs.endParam(), kApproximation, echantillons);
    if (echantillons.length() < 2) return nullptr;
    AcDbPolyline* pl = polyligne(echantillons, false, elevation);
    simplifyPolyline(pl, kApproximation, kApproximation);
    simplifyPolyline(pl, kSimplification, kSimplification);
    return pl;
  }
  // Control points are lifted to the elevation with every weight 1. Closed and periodic both
  // follow the line's closed flag. If setNurbsData fails, the spline is deleted and null is
  // returned.
  AcGePoint3dArray controle3d;
  AcGeDoubleArray poids;
  for (const AcGePoint2d& c : controle) {
    controle3d.append(AcGePoint3d(c.x, c.y, elevation));
    poids.append(1.0);
  }
  auto* spline = new AcDbSpline();
  if (spline->setNurbsData(2, true, courbe.fermee, courbe.fermee, controle3d, noeuds, poids, 0.0, kTolNoeuds) !=
      Acad::eOk) {
    delete spline;
    return nullptr;
  }
  return spline;
}
