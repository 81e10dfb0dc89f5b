// The project model (the platform and its slope faces) merged into the reference terrain: the
// project's outline is built into the terrain as chains of edges, so that every terrain triangle
// lies wholly inside or wholly outside the project; the terrain's vertices on that outline are
// given to the project, the terrain's triangles inside are removed and the project's triangles
// copied in, sharing the outline's vertices. A project folded over itself would cover some ground
// twice: the terrain's area tells. Any failure gives the terrain back as it was.
#include <cmath>
#include <memory>
#include <vector>

#include "Geometrie.h"
#include "contoursMnt.h"
#include "ed/output.h"
#include "modeleTerrain.h"
#include "plateforme.h"

namespace {

// XY distance under which a terrain vertex beside the project's border is put on it.
constexpr double kToleranceBord = 1e-6;

// Gives the project a vertex at the terrain's point p when p lies on the project (inside, or on
// its border within kToleranceBord): the project's surface is kept (its height there), and a
// point on a border edge splits that edge.
void donnerSommetAuProjet(modeleTerrain& projet, const double* p) {
  double q[3] = {p[0], p[1], p[2]};
  if (projet.trouverSommet(q) >= 0) return;
  if (projet.localiserTriangle(q) >= 0) {
    projet.calculerAltitude(q);
    const int v = projet.ajouterSommet3d(q, 0);
    if (v >= 0) projet.insererSommet(v);
    return;
  }
  const int e = projet.segmentLePlusProche(q);
  if (e < 0 || projet.segments[e].tri2 >= 0) return;
  double a[3], b[3], t = 0.0;
  projet.coord(projet.segments[e].p1, a);
  projet.coord(projet.segments[e].p2, b);
  if (distance2PointLineParam(q, a, b, &t) > kToleranceBord * kToleranceBord) return;
  for (int k = 0; k < 3; ++k) q[k] = a[k] + (b[k] - a[k]) * t;
  const int v = projet.ajouterSommet3d(q, 0);
  if (v >= 0) projet.couperSegment(e, v, nullptr, nullptr, nullptr, nullptr);
}

AcGePoint3dArray pointsBoucle(const modeleTerrain& m, const std::vector<int>& sommets) {
  AcGePoint3dArray points;
  for (int v : sommets) points.append(AcGePoint3d(m.sommets[v].x, m.sommets[v].y, m.sommets[v].z));
  return points;
}

}  // namespace

bool plateforme::integrerDansReference() {
  if (modele_ == nullptr || reference == nullptr) return true;
  modeleTerrain& projet = *modele_;
  std::vector<boucleContour> boucles;
  if (!extraireContoursMnt(projet, boucles) || boucles.empty()) return false;
  std::vector<AcGePoint3dArray> chaines;
  for (const boucleContour& b : boucles) {
    if (b.size() < 2) return false;
    const std::vector<int> sommets = sommetsBoucle(projet, b);
    if (sommets.size() < 3) return false;
    chaines.push_back(pointsBoucle(projet, sommets));
  }
  const double aireAvant = reference->surfaceTotale();
  std::unique_ptr<modeleTerrain> copie(reference->dupliquer());
  if (!copie) return false;
  auto echec = [&]() {
    reference->echangerTin(*copie);
    return false;
  };
  for (size_t k = 0; k < chaines.size(); ++k) {
    if (chaines.size() > 1) acutPrintf("\nIntégration du contour %d", static_cast<int>(k));
    std::vector<int> aretes;
    // The outline's points first become vertices of the terrain, each split into the edge or the
    // triangle it lies on, so that the walks along the outline start and end on vertices.
    for (const AcGePoint3d& p : chaines[k]) {
      const double xyz[3] = {p.x, p.y, p.z};
      if (sommetAuPoint(*reference, xyz) >= 0) continue;
      const int v = reference->ajouterSommet3d(xyz, 0);
      if (v < 0 || !reference->insererSommet(v)) return echec();
    }
    if (!reference->integrerContour(chaines[k], aretes)) return echec();
    for (int e : aretes)
      for (int v : {reference->segments[e].p1, reference->segments[e].p2}) {
        double p[3];
        reference->coord(v, p);
        donnerSommetAuProjet(projet, p);
      }
  }
  projet.recalculerLimites();
  // With the outline built in, no terrain triangle straddles it: its centroid tells where it is.
  std::vector<int> dedans;
  for (int t = 0; t < reference->nbTriangles; ++t) {
    double c[3];
    reference->centreTriangle(t, c);
    if (c[0] < projet.xmin || c[0] > projet.xmax || c[1] < projet.ymin || c[1] > projet.ymax) continue;
    if (projet.localiserTriangle(c) >= 0) dedans.push_back(t);
  }
  reference->supprimerTriangles(dedans);
  reference->purgerSommets();
  if (!copierTriangles(projet, *reference)) return echec();
  // The project lies in the terrain (its outline was built in): the merged terrain covers the same
  // ground, unless the project's own triangles fold over each other.
  if (std::fabs(reference->surfaceTotale() - aireAvant) > 1e-9 * aireAvant) return echec();
  reference->recalculerLimites();
  acutPrintf("\nFin intégration");
  return true;
}
