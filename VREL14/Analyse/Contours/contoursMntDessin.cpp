// Drawing the outline of a terrain model, and cutting a curve of the drawing where it crosses it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Analyse/Contours/contoursMntDessin.h"
#include "core/ads.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "ge/geplane.h"
#include "mntTriangles.h"

int dessinerLimites(const mntTriangles& m, int mode3d) {
  std::vector<boucleContour> boucles;
  if (extraireContoursMnt(m, boucles) == 0) return 0;
  for (const boucleContour& boucle : boucles) {
    const std::vector<int> sommets = sommetsBoucle(m, boucle);
    if (sommets.empty()) continue;
    AcDbCurve* polyligne = nullptr;
    if (mode3d != 0) {
      AcGePoint3dArray points;
      for (const int s : sommets) points.append(AcGePoint3d(m.sommet(s).x, m.sommet(s).y, m.sommet(s).z));
      polyligne = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, /*closed=*/true);
    } else {
      auto* plane = new AcDbPolyline(static_cast<unsigned>(sommets.size()));
      for (const int s : sommets)
        plane->addVertexAt(plane->numVerts(), AcGePoint2d(m.sommet(s).x, m.sommet(s).y));
      plane->setClosed(true);
      plane->setNormal(AcGeVector3d::kZAxis);
      plane->setElevation(0.0);
      polyligne = plane;
    }
    polyligne->setDatabaseDefaults();
    addToModelSpaceOwned(polyligne);
  }
  return 1;
}

namespace {

// The parameters, ascending, where the curve crosses the model's border seen from above: strictly
// inside an open curve; on a closed curve the seam is no end, and a crossing there is a cut too
// (a closed curve cut only once is left whole).
AcGeDoubleArray parametresCoupure(const AcDbCurve& courbe, const mntTriangles& m) {
  AcGePoint3dArray points;
  AcDbLine bord;
  for (int e = 0; e < m.nbSegments(); ++e) {
    if (!estSegmentBord(m, e, nullptr)) continue;
    const sommetMnt& a = m.sommet(m.segment(e).p1);
    const sommetMnt& b = m.sommet(m.segment(e).p2);
    bord.setStartPoint(AcGePoint3d(a.x, a.y, 0.0));
    bord.setEndPoint(AcGePoint3d(b.x, b.y, 0.0));
    courbe.intersectWith(&bord, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
  }
  AcGeDoubleArray parametres;
  double debut = 0.0, fin = 0.0;
  if (points.isEmpty() || courbe.getStartParam(debut) != Acad::eOk || courbe.getEndParam(fin) != Acad::eOk)
    return parametres;
  const bool fermee = courbe.isClosed();
  // Within rounding of an end, a crossing is at that end.
  const double tolerance = 1e-9 * std::max({1.0, std::fabs(debut), std::fabs(fin)});
  for (const AcGePoint3d& p : points) {
    double u;
    if (courbe.getParamAtPoint(p, u) != Acad::eOk) continue;
    const bool aUneExtremite = u <= debut + tolerance || u >= fin - tolerance;
    if (aUneExtremite && !fermee) continue;
    parametres.append(aUneExtremite ? debut : u);
  }
  std::sort(parametres.begin(), parametres.end());
  // A crossing at a vertex of the border is met on its two edges.
  const auto distincts = std::unique(parametres.begin(), parametres.end(),
                                     [tolerance](double a, double b) { return b - a <= tolerance; });
  parametres.setLogicalLength(static_cast<int>(distincts - parametres.begin()));
  if (fermee && parametres.length() < 2) parametres.removeAll();
  return parametres;
}

}  // namespace

void couperEntiteParLimites(const mntTriangles& m) {
  ads_name nom;
  ads_point pointe;
  if (acedEntSel("\nSelectionnez l'element à couper :", nom, pointe) != RTNORM) return;
  AcDbObjectId id;
  if (acdbGetObjectId(id, nom) != Acad::eOk) return;
  AcDbEntity* entite = nullptr;
  if (acdbOpenObject(entite, id, AcDb::kForWrite) != Acad::eOk) return;
  AcDbCurve* courbe = AcDbCurve::cast(entite);
  if (courbe == nullptr) {
    acutPrintf("\nEchec, commande impossible a utiliser avec cet element");
    entite->close();
    return;
  }
  const AcGeDoubleArray parametres = parametresCoupure(*courbe, m);
  AcDbVoidPtrArray morceaux;
  if (parametres.isEmpty() || courbe->getSplitCurves(parametres, morceaux) != Acad::eOk || morceaux.isEmpty()) {
    for (void* p : morceaux) delete static_cast<AcDbEntity*>(p);
    entite->close();
    return;
  }
  auto* premier = static_cast<AcDbEntity*>(morceaux[0]);
  if (entite->handOverTo(premier) != Acad::eOk) {
    for (void* p : morceaux) delete static_cast<AcDbEntity*>(p);
    entite->close();
    return;
  }
  delete entite;
  premier->close();
  for (int i = 1; i < morceaux.length(); ++i) addToModelSpaceOwned(static_cast<AcDbEntity*>(morceaux[i]));
}
