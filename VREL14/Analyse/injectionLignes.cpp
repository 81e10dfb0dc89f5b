// C:INJLICAR: characteristic lines (breaklines) drawn after a triangulation laid onto the current
// terrain model: each straight stretch of a line or polyline becomes a forced edge between the
// model's vertices nearest to its two ends. No vertex is added and no height changes.
#include "injectionLignes.h"

#include <cmath>
#include <vector>

#include "db/acdb.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "Geometrie.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/modeleTerrainDessin.h"
#include "modeleTriangule.h"

namespace {

// The points of a line or polyline with the bulge of the stretch each one starts (a closed
// polyline, lightweight or 2D, ends with its first point again); none for other entities.
void pointsDeLigne(AcDbObjectId id, std::vector<AcGePoint3d>& points, std::vector<double>& bulges) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return;
  if (auto* ligne = AcDbLine::cast(entite.object())) {
    points = {ligne->startPoint(), ligne->endPoint()};
    bulges = {0.0, 0.0};
  } else if (auto* pl = AcDbPolyline::cast(entite.object())) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      double b = 0.0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, b);
      points.push_back(p);
      bulges.push_back(b);
    }
    if (pl->isClosed() && !points.empty()) {
      points.push_back(points.front());
      bulges.push_back(bulges.front());
    }
  } else if (auto* pl2d = AcDb2dPolyline::cast(entite.object())) {
    if (pl2d->polyType() != AcDb::k2dSimplePoly) {
      acutPrintf("\nMauvais type de polyline");
      return;
    }
    pl2d->getVertexData(points, bulges);
    if (pl2d->isClosed() && !points.empty()) {
      points.push_back(points.front());
      bulges.push_back(bulges.front());
    }
  }
}

// The vertex standing for p: the nearest one in XY when within the snap distance, else -1.
int sommetPour(const modeleTerrain& m, const AcGePoint3d& p, double accrochage) {
  const double q[3] = {p.x, p.y, p.z};
  const int v = m.tin().sommetLePlusProche(q);
  if (v < 0 || distanceXY(m.tin().sommet(v), p) > accrochage) return -1;
  return v;
}

}  // namespace

bilanInjection injecterLigneCaracteristique(modeleTerrain& m, AcDbObjectId entite, double accrochage) {
  bilanInjection bilan;
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;
  pointsDeLigne(entite, points, bulges);
  if (points.empty()) return bilan;
  const int n = static_cast<int>(points.size());
  auto sommet = [&](int j) {
    const int v = sommetPour(m, points[static_cast<size_t>(j)], accrochage);
    if (v < 0 && bilan.pointsSansSommet++ == 0) {
      bilan.premierSansSommet[0] = points[static_cast<size_t>(j)].x;
      bilan.premierSansSommet[1] = points[static_cast<size_t>(j)].y;
    }
    return v;
  };
  int a = sommet(0);
  acedSetStatusBarProgressMeter("Tri des données", 0, n - 1);
  for (int j = 0; j + 1 < n; ++j) {
    acedSetStatusBarProgressMeterPos(j + 1);
    const int b = sommet(j + 1);
    if (std::fabs(bulges[static_cast<size_t>(j)]) >= 1e-6) {
      ++bilan.arcs;
    } else if (a < 0 || b < 0) {
      ++bilan.sansSommet;
    } else if (a != b) {
      // Forcing does not say whether every crossing could be removed: the edge tells.
      if (forcerSegment(m, a, b, 1) && m.tin().chercherSegment(a, b) >= 0) {
        ++bilan.injectes;
      } else {
        ++bilan.nonForces;
        acutPrintf("\nImpossible de forcer l'arête entre les sommets %d et %d", a, b);
      }
    }
    a = b;
  }
  acedRestoreStatusBar();
  return bilan;
}

int lspInjLicar() {
  modeleTerrain* m = modeleTriangule();
  if (m == nullptr) return RTERROR;
  acutPrintf("\nSélectionnez les lignes caractéristiques");
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return RTNORM;
  acutPrintf("\n");
  long n = 0;
  acedSSLength(ss, &n);
  bilanInjection total;
  for (long i = 0; i < n; ++i) {
    acutPrintf("\rTraitement ligne caractérisstique %6ld / %6ld", i + 1, n);
    ads_name nom;
    AcDbObjectId id;
    if (acedSSName(ss, i, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk) continue;
    const bilanInjection b = injecterLigneCaracteristique(*m, id, kAccrochageLignes);
    // Where a line could not be laid, and why, so that it can be mended and laid again.
    if (b.sansSommet > 0)
      acutPrintf("\nLigne %ld : %d tronçon(s) non injecté(s), %d point(s) à plus de %.3f d'un sommet du terrain "
                 "(le premier en %.3f,%.3f).",
                 i + 1, b.sansSommet, b.pointsSansSommet, kAccrochageLignes, b.premierSansSommet[0],
                 b.premierSansSommet[1]);
    total.injectes += b.injectes;
    total.sansSommet += b.sansSommet;
    total.arcs += b.arcs;
    total.nonForces += b.nonForces;
  }
  acedSSFree(ss);
  acutPrintf("\n%d tronçon(s) injecté(s).", total.injectes);
  if (total.sansSommet + total.arcs + total.nonForces > 0)
    acutPrintf(" Non injectés : %d sans sommet du terrain à moins de %.3f, %d en arc, %d impossibles à forcer.",
               total.sansSommet, kAccrochageLignes, total.arcs, total.nonForces);
  return RTNORM;
}
