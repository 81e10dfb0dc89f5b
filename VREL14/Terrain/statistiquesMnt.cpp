// The statistics of a terrain model (STATTRIANG, STATTRIANGVIS) and its debug listing.
#include <algorithm>

#include "CDlgInfos.h"
#include "Geometrie.h"
#include "GeometrieGe.h"
#include "CUndoMark.h"
#include "debugUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// A running bounding box over x, y and z. It starts at ±1e99, so the first point extended sets
// both bounds.
struct limites {
  double min[3] = {1e99, 1e99, 1e99};
  double max[3] = {-1e99, -1e99, -1e99};
  void etendre(const double* p) {
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min(min[k], p[k]);
      max[k] = std::max(max[k], p[k]);
    }
  }
  // Appends the box as three lines of min - max with four decimals.
  void ajouterA(CString& texte) const {
    CString lignes;
    lignes.Format("\r\nLimites X: %.4f - %.4f\r\nLimites Y: %.4f - %.4f\r\nLimites Z: %.4f - %.4f", min[0], max[0],
                  min[1], max[1], min[2], max[2]);
    texte += lignes;
  }
};

}  // namespace

// Builds the statistics in one pass over the triangles. When visiblesSeulement is set, the plane
// and 3D areas and the chosen box count only triangles whose visible flag is non-zero. Otherwise
// every triangle is counted in both.
CString texteStatistiques(const modeleTerrain& mnt, bool visiblesSeulement) {
  // The limits are those of the triangulated vertices; the model's own box is left as it is.
  limites tout, choisis;
  int nbChoisis = 0;
  double surfacePlane = 0.0, surface3d = 0.0;
  for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
    double a[3], b[3], c[3];
    mnt.tin().coordonneesTriangle(t, a, b, c);
    // The full box is extended before the visibility test, so it also covers hidden triangles.
    for (const double* p : {a, b, c}) tout.etendre(p);
    if (visiblesSeulement && mnt.tin().triangle(t).visible == 0) continue;
    surfacePlane += aireTriangle(a, b, c);
    surface3d += aireTriangle3D(a, b, c);
    for (const double* p : {a, b, c}) choisis.etendre(p);
    ++nbChoisis;
  }
  CString texte;
  // The point, triangle and edge counts are always those of the whole network, even in the
  // visible-only mode.
  texte.Format(visiblesSeulement ? "Statistiques sur les triangles visibles: \r\nNombre de points:\t%d\r\nNombre de "
                                   "triangles:\t%d\r\nNombre d'aretes:\t%d"
                                 : "Statistiques: \r\nNombre de points:\t%d\r\nNombre de triangles:\t%d\r\nNombre "
                                   "d'aretes:\t%d",
               mnt.tin().nbSommets(), mnt.tin().nbTriangles(), mnt.tin().nbSegments());
  texte += "\r\n";
  tout.ajouterA(texte);
  if (visiblesSeulement) {
    texte += "\r\nLimites de la partie choisie:";
    // Without a visible triangle the part chosen has no limits to show.
    if (nbChoisis > 0)
      choisis.ajouterA(texte);
    else
      texte += " aucun triangle visible";
  }
  // The areas are the sums of aireTriangle and aireTriangle3D over the counted triangles.
  CString surfaces;
  surfaces.Format("\r\n\r\nSurface Plane= %.4f\r\nSurface    3D= %.4f", surfacePlane, surface3d);
  texte += surfaces;
  return texte;
}

// Shows the text in a modal dialog; the resource guard stays alive until DoModal returns.
void afficherStatistiques(modeleTerrain& mnt, bool visiblesSeulement) {
  CString texte = texteStatistiques(mnt, visiblesSeulement);
  CModuleResourceGuard ressources;
  CDlgInfos dialogue(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  dialogue.DoModal();
}

// Prints the vertices, then each segment as its two vertex indices with its two triangles in
// brackets, then each triangle's three vertex indices.
void listerDebug(const modeleTerrain& mnt) {
  acutPrintf("\n%d Points ==>", mnt.tin().nbSommets());
  for (int i = 0; i < mnt.tin().nbSommets(); ++i) acutPrintf("[%.2f %.2f %.2f]", mnt.tin().sommet(i).x, mnt.tin().sommet(i).y, mnt.tin().sommet(i).z);
  acutPrintf("\n%d segs ==> ", mnt.tin().nbSegments());
  for (int e = 0; e < mnt.tin().nbSegments(); ++e)
    acutPrintf("[%d - %d (%d %d)]", mnt.tin().segment(e).p1, mnt.tin().segment(e).p2, mnt.tin().segment(e).tri1, mnt.tin().segment(e).tri2);
  acutPrintf("\n%d Tris ==>", mnt.tin().nbTriangles());
  for (int t = 0; t < mnt.tin().nbTriangles(); ++t)
    acutPrintf("[%d - %d - %d]", mnt.tin().triangle(t).s1, mnt.tin().triangle(t).s2, mnt.tin().triangle(t).s3);
}
