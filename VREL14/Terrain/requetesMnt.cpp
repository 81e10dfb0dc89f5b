// Read-mostly services of a terrain model: statistics, triangulation of a point file, border
// crossings of paths and a debug listing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CDlgInfos.h"
#include "CUndoMark.h"
#include "Geometrie.h"
#include "GeometrieGe.h"
#include "debugUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "modeleTerrain.h"

namespace {

struct limites {
  double min[3] = {1e99, 1e99, 1e99};
  double max[3] = {-1e99, -1e99, -1e99};
  void etendre(const double* p) {
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min(min[k], p[k]);
      max[k] = std::max(max[k], p[k]);
    }
  }
  void ajouterA(CString& texte) const {
    CString lignes;
    lignes.Format("\r\nLimites X: %.4f - %.4f\r\nLimites Y: %.4f - %.4f\r\nLimites Z: %.4f - %.4f", min[0], max[0],
                  min[1], max[1], min[2], max[2]);
    texte += lignes;
  }
};

// The point file the user chooses; false when the dialog was cancelled.
bool demanderFichierPoints(std::string& chemin) {
  char* base = getDwgPathNoExt();
  const std::string defaut = std::string(base != nullptr ? base : "") + ".TXT";
  std::free(base);
  resbuf reponse{};
  const int r = acedGetFileD("Fichier de points a charger", defaut.c_str(), "txt;xyz", 6, &reponse);
  const bool choisi = r == RTNORM && reponse.restype == RTSTR && reponse.resval.rstring != nullptr;
  if (choisi) chemin = reponse.resval.rstring;
  if (reponse.restype == RTSTR) std::free(reponse.resval.rstring);
  return choisi;
}

}  // namespace

CString modeleTerrain::texteStatistiques(bool visiblesSeulement) const {
  // The limits are those of the triangulated vertices; the model's own box is left as it is.
  limites tout, choisis;
  double surfacePlane = 0.0, surface3d = 0.0;
  for (int t = 0; t < nbTriangles; ++t) {
    double a[3], b[3], c[3];
    coordonneesTriangle(t, a, b, c);
    for (const double* p : {a, b, c}) tout.etendre(p);
    if (visiblesSeulement && triangles[t].visible == 0) continue;
    surfacePlane += aireTriangle(a, b, c);
    surface3d += aireTriangle3D(a, b, c);
    for (const double* p : {a, b, c}) choisis.etendre(p);
  }
  CString texte;
  texte.Format(visiblesSeulement ? "Statistiques sur les triangles visibles: \r\nNombre de points:\t%d\r\nNombre de "
                                   "triangles:\t%d\r\nNombre d'aretes:\t%d"
                                 : "Statistiques: \r\nNombre de points:\t%d\r\nNombre de triangles:\t%d\r\nNombre "
                                   "d'aretes:\t%d",
               nbSommets, nbTriangles, nbSegments);
  texte += "\r\n";
  tout.ajouterA(texte);
  if (visiblesSeulement) {
    texte += "\r\nLimites de la partie choisie:";
    choisis.ajouterA(texte);
  }
  CString surfaces;
  surfaces.Format("\r\n\r\nSurface Plane= %.4f\r\nSurface    3D= %.4f", surfacePlane, surface3d);
  texte += surfaces;
  return texte;
}

void modeleTerrain::afficherStatistiques(bool visiblesSeulement) {
  CString texte = texteStatistiques(visiblesSeulement);
  CModuleResourceGuard ressources;
  CDlgInfos dialogue(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  dialogue.DoModal();
}

int modeleTerrain::choisirFichierPoints(int colonnesIgnorees) {
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return 0;
  chargerFichierPoints(chemin.c_str(), colonnesIgnorees);
  return 1;
}

int modeleTerrain::triangulerFichier(int colonnesIgnorees) {
  // The file is asked for first, so that a cancelled dialog leaves the model as it was; the new
  // network is built aside and replaces the model's only when it has triangles.
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return nbTriangles > 0 ? 1 : 0;
  auto nouveau = std::make_unique<modeleTerrain>(kCapaciteModele);
  nouveau->vider();
  nouveau->viderBoite();
  nouveau->chargerFichierPoints(chemin.c_str(), colonnesIgnorees);
  if (nouveau->nbSommets > 2) nouveau->trianguler();
  if (nouveau->nbTriangles == 0) {
    if (nbTriangles > 0) acutPrintf("\nAucun triangle construit : le modèle %s reste tel qu'il était.", nom.GetString());
    return nbTriangles > 0 ? 1 : 0;
  }
  echangerTin(*nouveau);
  return 1;
}

namespace {

// The border edge from a to b (XY) crosses the segment from p1 to p2 away from the segment's ends.
bool areteCoupeSegment(const double* p1, const double* p2, double ax, double ay, double bx, double by) {
  const ads_point debut = {ax, ay, 0.0}, fin = {bx, by, 0.0};
  ads_point croisement;
  if (acdbInters(p1, p2, debut, fin, 1, croisement) != RTNORM) return false;
  if (std::hypot(croisement[0] - p1[0], croisement[1] - p1[1]) < toleranceMnt) return false;
  if (std::hypot(croisement[0] - p2[0], croisement[1] - p2[1]) < toleranceMnt) return false;
  return true;
}

}  // namespace

// Only the border edges whose box meets the segment's can cross it.
int modeleTerrain::segmentCoupeBord(const double* a, const double* b) const {
  const bordMnt& bordure = bord();
  std::vector<int32_t> candidats;
  bordure.dansBoite(std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1]),
                    candidats);
  for (const int32_t k : candidats) {
    const bordMnt::arete& r = bordure.aretes()[static_cast<size_t>(k)];
    if (areteCoupeSegment(a, b, r.x1, r.y1, r.x2, r.y2)) return 1;
  }
  return 0;
}

int modeleTerrain::segmentCoupeBordParBalayage(const double* a, const double* b) const {
  for (int e = 0; e < nbSegments; ++e) {
    if (!estBord(e)) continue;
    const sommetMnt& s1 = sommets[segments[e].p1];
    const sommetMnt& s2 = sommets[segments[e].p2];
    if (areteCoupeSegment(a, b, s1.x, s1.y, s2.x, s2.y)) return 1;
  }
  return 0;
}

// Only the border edges whose box meets the circle's can cross the arc.
int modeleTerrain::arcCoupeBord(const double* centre, double rayon, double debut, double fin) const {
  const bordMnt& bordure = bord();
  const double r = std::fabs(rayon) * (1.0 + 1e-9);
  std::vector<int32_t> candidats;
  bordure.dansBoite(centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r, candidats);
  for (const int32_t k : candidats) {
    const int e = bordure.aretes()[static_cast<size_t>(k)].e;
    double a[3], b[3], p1[3], p2[3];
    coord(segments[e].p1, a);
    coord(segments[e].p2, b);
    if (intersectionSegmentArc(a, b, centre, rayon, debut, fin, p1, p2, 0) > 0) return 1;
  }
  return 0;
}

int modeleTerrain::arcCoupeBordParBalayage(const double* centre, double rayon, double debut, double fin) const {
  for (int e = 0; e < nbSegments; ++e) {
    if (!estBord(e)) continue;
    double a[3], b[3], p1[3], p2[3];
    coord(segments[e].p1, a);
    coord(segments[e].p2, b);
    if (intersectionSegmentArc(a, b, centre, rayon, debut, fin, p1, p2, 0) > 0) return 1;
  }
  return 0;
}

void modeleTerrain::listerDebug() const {
  acutPrintf("\n%d Points ==>", nbSommets);
  for (int i = 0; i < nbSommets; ++i) acutPrintf("[%.2f %.2f %.2f]", sommets[i].x, sommets[i].y, sommets[i].z);
  acutPrintf("\n%d segs ==> ", nbSegments);
  for (int e = 0; e < nbSegments; ++e)
    acutPrintf("[%d - %d (%d %d)]", segments[e].p1, segments[e].p2, segments[e].tri1, segments[e].tri2);
  acutPrintf("\n%d Tris ==>", nbTriangles);
  for (int t = 0; t < nbTriangles; ++t)
    acutPrintf("[%d - %d - %d]", triangles[t].s1, triangles[t].s2, triangles[t].s3);
}
