// Areas of the terrain model cut out by a ring: the ring built into the model where it lies over
// it (its sides there made chains of edges, so no triangle is crossed by it), the triangles on
// one side of it taken by their centres, and an operation applied to them (hide, delete, the
// volume charts). A ring that runs past the model's edge counts by its part over the model. The
// model lives outside the drawing database, so undo cannot repair it: a failure part-way gives
// back the model as it was before.
#include <cmath>
#include <memory>
#include <vector>

#include "CSelectedEntity.h"
#include "Geometrie.h"
#include "anneauMnt.h"
#include "core/ads.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"
#include "pointDansPolygone.h"
#include "suiviCalculHote.h"

namespace {

// Whether (x, y) lies inside the ring (even-odd rule, the last point joining the first).
bool dansAnneau(const AcGePoint3dArray& anneau, double x, double y) {
  return pointDansPolygone(x, y, anneau.length(), [&](int i) -> const AcGePoint3d& { return anneau[i]; });
}

// Whether the XY segment pq lies along a side of the ring, within `tol`.
bool surAnneau(const AcGePoint3dArray& anneau, const double* p, const double* q, double tol) {
  const int n = anneau.length();
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d& a = anneau[i];
    const AcGePoint3d& b = anneau[(i + 1) % n];
    const double s[3] = {a.x, a.y, 0.0}, e[3] = {b.x, b.y, 0.0};
    double t = 0.0;
    if (distance2PointLineParam(p, s, e, &t) <= tol * tol && t >= -1e-9 && t <= 1 + 1e-9 &&
        distance2PointLineParam(q, s, e, &t) <= tol * tol && t >= -1e-9 && t <= 1 + 1e-9)
      return true;
  }
  return false;
}

// The triangles inside (interieur 1) or outside the ring once it is built in, in ascending order,
// each side taken by its triangles' centres (even-odd rule). `dedans`: how many lie inside. False
// when two triangles across an edge that is not along the ring lie on different sides: the ring
// still crosses a triangle.
bool trianglesDeZone(const modeleTerrain& m, const AcGePoint3dArray& anneau, int interieur, std::vector<int>& liste,
                     int* dedans) {
  const mntTriangles& tin = m.tin();
  std::vector<char> cote(static_cast<size_t>(tin.nbTriangles()), 0);
  *dedans = 0;
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    double c[3];
    tin.centreTriangle(t, c);
    cote[static_cast<size_t>(t)] = dansAnneau(anneau, c[0], c[1]) ? 1 : 0;
    *dedans += cote[static_cast<size_t>(t)];
  }
  const double tol = 1e-6 * (1.0 + std::max(tin.xmax() - tin.xmin(), tin.ymax() - tin.ymin()));
  for (int e = 0; e < tin.nbSegments(); ++e) {
    const segmentMnt& s = tin.segment(e);
    if (s.tri1 < 0 || s.tri2 < 0 || cote[static_cast<size_t>(s.tri1)] == cote[static_cast<size_t>(s.tri2)]) continue;
    double p[3], q[3];
    tin.coord(s.p1, p);
    tin.coord(s.p2, q);
    if (!surAnneau(anneau, p, q, tol)) return false;
  }
  liste.clear();
  for (int t = 0; t < tin.nbTriangles(); ++t)
    if ((cote[static_cast<size_t>(t)] != 0) == (interieur != 0)) liste.push_back(t);
  return true;
}

// What a hide or a delete did, said on the command line.
struct bilanZone {
  int triangles = 0;
  int dejaCaches = 0;
  double surface = 0.0;
};

bilanZone bilan(const modeleTerrain& m, int operation, const std::vector<int>& liste) {
  bilanZone b;
  for (int t : liste) {
    const bool visible = m.tin().triangle(t).visible != 0;
    if (operation == kMasquerTriangles && !visible) {
      ++b.dejaCaches;
      continue;
    }
    double p[3], q[3], r[3];
    m.tin().coordonneesTriangle(t, p, q, r);
    ++b.triangles;
    b.surface += std::fabs(aireTriangle(p, q, r));
  }
  return b;
}

void direBilan(const bilanZone& b, int operation, const anneauSurMnt& anneau) {
  if (anneau.depasse) acutPrintf("\nLe contour dépasse le bord du modèle : seule sa partie sur le modèle compte.");
  if (operation == kMasquerTriangles) {
    acutPrintf("\n%d triangle(s) caché(s) (%.3f m²)", b.triangles, b.surface);
    if (b.dejaCaches > 0) acutPrintf(", %d déjà caché(s)", b.dejaCaches);
  } else {
    acutPrintf("\n%d triangle(s) supprimé(s) (%.3f m²)", b.triangles, b.surface);
  }
  acutPrintf(" ; %d sommet(s) ajouté(s) au modèle le long du contour.", anneau.sommetsAjoutes);
}

// The ring built in, its triangles found and the operation applied; on a failure the model gets
// back `sauvegarde` when there is one, and the failure is said by `refuser` (printed, or refused
// so that a script stops). `echecInsertion`: the message of a ring that cannot be built in.
template <typename Refus>
int appliquerSurAnneau(modeleTerrain& m, const AcGePoint3dArray& anneau, int operation, int interieur,
                       const char* echecInsertion, modeleTerrain* sauvegarde, Refus refuser) {
  auto echec = [&](const char* message) {
    if (sauvegarde != nullptr) m.echangerTin(*sauvegarde);
    refuser(message);
    return 0;
  };
  messagesCalculHote messages;
  const anneauSurMnt insere = insererAnneauSurMnt(m.modifierTin(), anneau, messages);
  if (!insere.reussi) return echec(echecInsertion);
  std::vector<int> liste;
  int dedans = 0;
  if (!trianglesDeZone(m, anneau, interieur, liste, &dedans)) return echec(echecInsertion);
  if (dedans == 0) return echec("\nLe contour n'entoure aucune partie du terrain : modèle inchangé.");
  const bool dire = operation == kMasquerTriangles || operation == kSupprimerTriangles;
  const bilanZone b = dire ? bilan(m, operation, liste) : bilanZone{};
  const int resultat = traiterTriangles(m, operation, liste);
  if (dire) direBilan(b, operation, insere);
  return resultat;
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
  return appliquerSurAnneau(mnt, points, operation, interieur, "\nErreur 1006 !", sauvegarde.get(),
                            [](const char* message) { acutPrintf("%s", message); });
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
  // The contour the command cannot work with stops a script there, the model as it was.
  return appliquerSurAnneau(mnt, anneau, operation, interieur,
                            "\nErreur 1001 ! Le contour n'a pas pu être inséré dans le modèle : modèle inchangé.",
                            sauvegarde.get(), [](const char* message) { zrRefuseInput("%s", message); });
}
