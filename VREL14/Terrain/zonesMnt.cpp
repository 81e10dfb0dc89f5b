// Areas of the terrain model cut out by a ring: the ring's sides inserted as edges, the triangles on
// one side of it found by a flood fill that does not cross them, and an operation applied to them
// (hide, delete, the volume charts). The model lives outside the drawing database, so undo cannot
// repair it: a failure part-way gives back the model as it was before.
#include <memory>
#include <vector>

#include "CSelectedEntity.h"
#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/modeleTerrainDessin.h"
#include "pointDansPolygone.h"

namespace {

// Whether (x, y) lies inside the ring (even-odd rule, the last point joining the first).
bool dansAnneau(const AcGePoint3dArray& anneau, double x, double y) {
  return pointDansPolygone(x, y, anneau.length(), [&](int i) -> const AcGePoint3d& { return anneau[i]; });
}

bool centreDansAnneau(const modeleTerrain& m, int t, const AcGePoint3dArray& anneau) {
  double c[3];
  m.tin().centreTriangle(t, c);
  return dansAnneau(anneau, c[0], c[1]);
}

// The triangles inside (interieur 1) or outside the ring whose sides are the edges `contour`, in
// ascending order. The fill starts from every triangle beside a contour edge whose centre lies
// inside the ring (the parts of a ring that touches itself meet only at a vertex) and never crosses a
// contour edge. False when the ring encloses no part of the model: no triangle beside it lies
// inside, or the fill reaches a triangle outside (the ring leaves a gap).
bool trianglesDeZone(const modeleTerrain& m, const AcGePoint3dArray& anneau, const std::vector<int>& contour,
                     int interieur, std::vector<int>& liste) {
  liste.clear();
  // The barrier is held apart from the edges' marks, which keep whatever value they carry.
  std::vector<char> barriere(static_cast<size_t>(m.tin().nbSegments()), 0);
  for (int e : contour) barriere[static_cast<size_t>(e)] = 1;
  std::vector<char> atteint(static_cast<size_t>(m.tin().nbTriangles()), 0);
  std::vector<int> pile;
  for (int e : contour)
    for (int t : {m.tin().segment(e).tri1, m.tin().segment(e).tri2})
      if (t >= 0 && !atteint[static_cast<size_t>(t)] && centreDansAnneau(m, t, anneau)) {
        atteint[static_cast<size_t>(t)] = 1;
        pile.push_back(t);
      }
  if (pile.empty()) return false;
  while (!pile.empty()) {
    const int t = pile.back();
    pile.pop_back();
    if (!centreDansAnneau(m, t, anneau)) return false;
    for (int k = 0; k < 3; ++k) {
      const int e = m.tin().cote(t, k);
      if (barriere[static_cast<size_t>(e)]) continue;
      const int autre = m.tin().segment(e).tri1 == t ? m.tin().segment(e).tri2 : m.tin().segment(e).tri1;
      if (autre < 0 || atteint[static_cast<size_t>(autre)]) continue;
      atteint[static_cast<size_t>(autre)] = 1;
      pile.push_back(autre);
    }
  }
  for (int t = 0; t < m.tin().nbTriangles(); ++t)
    if ((atteint[static_cast<size_t>(t)] != 0) == (interieur != 0)) liste.push_back(t);
  return true;
}

// The ring inserted by `inserer`, its triangles found and the operation applied; on a failure
// the model gets back `sauvegarde` when there is one. `echecInsertion`: the message of a ring that
// cannot be inserted.
template <typename Insertion>
int appliquerSurAnneau(modeleTerrain& m, const AcGePoint3dArray& anneau, int operation, int interieur,
                       Insertion inserer, const char* echecInsertion, modeleTerrain* sauvegarde) {
  auto echec = [&]() {
    if (sauvegarde != nullptr) m.echangerTin(*sauvegarde);
    return 0;
  };
  std::vector<int> contour;
  if (!inserer(contour)) {
    acutPrintf("%s", echecInsertion);
    return echec();
  }
  std::vector<int> liste;
  if (!trianglesDeZone(m, anneau, contour, interieur, liste)) {
    acutPrintf("\nLe contour n'entoure aucune partie du terrain.");
    return echec();
  }
  return traiterTriangles(m, operation, liste);
}

// A copy to give back on failure; null with the alert when memory is short.
std::unique_ptr<modeleTerrain> copieDeSecours(const modeleTerrain& m) {
  std::unique_ptr<modeleTerrain> copie(m.dupliquer());
  if (copie == nullptr) acedAlert("\nMemoire insuffisante pour effectuer cette operation");
  return copie;
}

}  // namespace

int traiterZoneContour(modeleTerrain& mnt, const AcGePoint3dArray& points, int operation, int interieur) {
  std::unique_ptr<modeleTerrain> sauvegarde = copieDeSecours(mnt);
  if (sauvegarde == nullptr) return 0;
  auto inserer = [&](std::vector<int>& contour) { return integrerContour(mnt, points, contour); };
  return appliquerSurAnneau(mnt, points, operation, interieur, inserer, "\nErreur 1006 !", sauvegarde.get());
}

int traiterContourPolyligne(modeleTerrain& mnt, int operation, int interieur, bool retablir) {
  CSelectedPolyline polyligne;
  if (!polyligne.selectPolyline("\nSelectionnez le contour")) return 0;
  AcGePoint3dArray anneau;
  for (int i = 0; i < polyligne.vertexCount(); ++i) {
    AcGePoint3d p;
    if (!polyligne.getVertex(i, p)) return 0;
    anneau.append(p);
  }
  std::unique_ptr<modeleTerrain> sauvegarde;
  if (retablir) {
    sauvegarde = copieDeSecours(mnt);
    if (sauvegarde == nullptr) return 0;
  }
  auto inserer = [&](std::vector<int>& contour) { return integrerPolyligne(mnt, polyligne, contour); };
  return appliquerSurAnneau(mnt, anneau, operation, interieur, inserer, "\nErreur 1001 !", sauvegarde.get());
}
