// Lines and curves brought onto the vertices of a terrain model: snapping to the nearest vertices
// and paths through the vertices near a curve.
#include "cheminsMnt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CSelectedEntity.h"
#include "db/acdb.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/modeleTerrain.h"

// qsort comparator that reads both arguments as doubles and returns -1, 1 or 0. A NaN on either
// side makes both tests false, so it gives 0.
int comparerReels(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Each argument points at two doubles, x then y. Equal x values fall through to comparerReels on
// the second double: (1,5) against (1,3) gives 1.
int comparerPoints2d(const void* a, const void* b) {
  const auto* p = static_cast<const double*>(a);
  const auto* q = static_cast<const double*>(b);
  if (p[0] < q[0]) return -1;
  if (p[0] > q[0]) return 1;
  return comparerReels(p + 1, q + 1);
}

namespace {

// The query point gets z 0. Callers treat a negative result as "no vertex".
int sommetProche(const modeleTerrain& m, double x, double y) {
  const double p[3] = {x, y, 0.0};
  return m.tin().sommetLePlusProche(p);
}

// Opens the line for write and returns 0, leaving it unchanged, when it cannot be opened or either
// end has no vertex. Both ends are moved to the x and y of their vertices with z 0.
int projeterLigne(const modeleTerrain& m, AcDbObjectId id) {
  AcDbObjectPointer<AcDbLine> ligne(id, AcDb::kForWrite);
  if (ligne.openStatus() != Acad::eOk) return 0;
  const int a = sommetProche(m, ligne->startPoint().x, ligne->startPoint().y);
  const int b = sommetProche(m, ligne->endPoint().x, ligne->endPoint().y);
  if (a < 0 || b < 0) return 0;
  // Both ends nearest to one vertex would make a zero-length line, so nothing is written.
  if (a == b) {
    acutPrintf("\nLa ligne générée va avoir une longueur nulle\nOperation annulée");
    return 0;
  }
  ligne->setStartPoint(AcGePoint3d(m.tin().sommet(a).x, m.tin().sommet(a).y, 0.0));
  ligne->setEndPoint(AcGePoint3d(m.tin().sommet(b).x, m.tin().sommet(b).y, 0.0));
  return 1;
}

// Each vertex is snapped in place as the loop goes. The loop therefore keeps the original points
// so that the whole polyline can be put back.
int projeterPolyligne(const modeleTerrain& m, AcDbObjectId id) {
  AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
  if (pl.openStatus() != Acad::eOk) {
    acutPrintf("\nCe n'est pas une polyline 2D");
    return 0;
  }
  std::vector<AcGePoint2d> avant;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    avant.push_back(p);
    const int v = sommetProche(m, p.x, p.y);
    // A vertex with no nearest terrain vertex keeps its position.
    if (v >= 0) pl->setPointAt(i, AcGePoint2d(m.tin().sommet(v).x, m.tin().sommet(v).y));
  }
  double fin = 0.0, longueur = 0.0;
  // If the end parameter or the length cannot be read, or the length is 0, every vertex gets its
  // old point back and 0 is returned. For example, three vertices all nearest to the same terrain
  // vertex give length 0 and are restored.
  if (pl->getEndParam(fin) == Acad::eOk && pl->getDistAtParam(fin, longueur) == Acad::eOk && longueur > 0.0) return 1;
  for (unsigned i = 0; i < pl->numVerts(); ++i) pl->setPointAt(i, avant[i]);
  return 0;
}

}  // namespace

// First tries reading the entity as a line, then opening it as a polyline. The first that succeeds
// decides which projection runs.
int projeterSurSommets(const modeleTerrain& m, AcDbObjectId entite) {
  ads_name nom;
  if (acdbGetAdsName(nom, entite) != Acad::eOk) return 0;
  CSelectedLine ligne;
  if (ligne.readLine(nom)) return projeterLigne(m, entite);
  CSelectedPolyline polyligne;
  if (polyligne.open(nom)) return projeterPolyligne(m, entite);
  acutPrintf("\nOpération impossible sur cette entité");
  return 0;
}

// Scans every terrain vertex. For each one it finds the curve's closest point along +Z and keeps
// the vertex when that point is closer than `ecart` in plan, recording the curve parameter there.
// A parameter lookup failure abandons the whole curve unchanged.
int cheminSurSommets(const modeleTerrain& m, AcDbObjectId id, double ecart) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForWrite);
  if (entite.openStatus() != Acad::eOk) return 0;
  AcDbCurve* courbe = AcDbCurve::cast(entite.object());
  if (courbe == nullptr) {
    acutPrintf("\nMauvais choix !");
    return 0;
  }
  AcDbExtents etendue;
  if (courbe->getGeomExtents(etendue) != Acad::eOk) return 0;
  const AcGePoint3d bas = etendue.minPoint(), haut = etendue.maxPoint();
  struct retenu {
    double parametre;
    int sommet;
  };
  std::vector<retenu> retenus;
  for (int v = 0; v < m.tin().nbSommets(); ++v) {
    const double x = m.tin().sommet(v).x, y = m.tin().sommet(v).y;
    // Cheap rejection before the curve query: a vertex outside the curve's extents grown by
    // `ecart` on each side cannot be within `ecart` of it in plan.
    if (x < bas.x - ecart || x > haut.x + ecart || y < bas.y - ecart || y > haut.y + ecart) continue;
    AcGePoint3d proche;
    if (courbe->getClosestPointTo(AcGePoint3d(x, y, 0.0), AcGeVector3d(0, 0, 1), proche) != Acad::eOk) continue;
    const double dx = proche.x - x, dy = proche.y - y;
    // Squared distances avoid a square root. The test is strict, so a vertex at exactly `ecart` is
    // left out.
    if (dx * dx + dy * dy >= ecart * ecart) continue;
    double parametre = 0.0;
    if (courbe->getParamAtPoint(proche, parametre) != Acad::eOk) return 0;
    retenus.push_back({parametre, v});
  }
  // With fewer than two vertices no path can be drawn, so the curve is left as it is.
  if (retenus.size() < 2) return 0;
  // Along the curve; vertices at one place of it in their index order.
  std::stable_sort(retenus.begin(), retenus.end(),
                   [](const retenu& a, const retenu& b) { return a.parametre < b.parametre; });
  const bool fermee = courbe->isClosed();
  // Appends the kept vertices in parameter order, skipping an index equal to the one just added.
  // The closed flag of the source curve is copied.
  auto remplir = [&](AcDbPolyline* pl) {
    int dernier = -1;
    for (const retenu& r : retenus) {
      if (r.sommet == dernier) continue;
      pl->addVertexAt(pl->numVerts(), AcGePoint2d(m.tin().sommet(r.sommet).x, m.tin().sommet(r.sommet).y));
      dernier = r.sommet;
    }
    pl->setClosed(fermee);
    pl->setNormal(AcGeVector3d(0, 0, 1));
  };
  // A lightweight polyline is emptied and refilled in place at elevation 0, so it keeps its
  // identity.
  if (auto* pl = AcDbPolyline::cast(courbe)) {
    pl->reset(false, 0);
    pl->setElevation(0.0);
    remplir(pl);
    return 1;
  }
  // Any other curve gets a new polyline carrying its properties. handOverTo puts that polyline in
  // the curve's place. If the hand-over fails, the new polyline is deleted and the curve stays.
  auto* chemin = new AcDbPolyline;
  chemin->setPropertiesFrom(courbe);
  remplir(chemin);
  if (courbe->handOverTo(chemin) != Acad::eOk) {
    delete chemin;
    return 0;
  }
  // The polyline is now in the database and open, so it must be closed.
  chemin->close();
  // The curve left the database with the hand-over: the guard deletes it.
  return 1;
}

// A single pick. A cancelled pick, or a name without an object id, does nothing.
void projeterSurSommetsPointes(const modeleTerrain& m) {
  CSelectedEntity choix;
  if (!choix.select("\nElement a projeter:")) return;
  AcDbObjectId id;
  if (acdbGetObjectId(id, choix.ename) == Acad::eOk) projeterSurSommets(m, id);
}

void cheminsSurSommetsPointes(const modeleTerrain& m) {
  double ecart = kEcartCheminDefaut;
  // An empty Enter gives RTNONE and keeps the default. Cancel or any other status ends the command
  // before any pick.
  const int r = acedGetDist(nullptr, "\nEcart maximum <0.1>", &ecart);
  if (r == RTNONE)
    ecart = kEcartCheminDefaut;
  else if (r != RTNORM)
    return;
  // The clamp keeps the strict distance test usable. A typed 0 becomes 1e-12, whose square is
  // 1e-24, so a vertex lying exactly on the curve still passes.
  ecart = std::max(ecart, kEcartCheminMin);
  // Each turn reads one pick: the loop ends when nothing is picked.
  for (;;) {
    ads_name nom;
    ads_point p;
    // Cancel or an empty pick returns something other than RTNORM and ends the loop.
    if (acedEntSel("\nChemin:", nom, p) != RTNORM) return;
    AcDbObjectId id;
    if (acdbGetObjectId(id, nom) == Acad::eOk) cheminSurSommets(m, id, ecart);
  }
}
