// Read-mostly services of a terrain model: statistics, triangulation of a point file and a debug
// listing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CDlgInfos.h"
#include "Terrain/calcul/fichierPointsMnt.h"
#include "CUndoMark.h"
#include "Geometrie.h"
#include "GeometrieGe.h"
#include "debugUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"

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

CString texteStatistiques(const modeleTerrain& mnt, bool visiblesSeulement) {
  // The limits are those of the triangulated vertices; the model's own box is left as it is.
  limites tout, choisis;
  double surfacePlane = 0.0, surface3d = 0.0;
  for (int t = 0; t < mnt.nbTriangles(); ++t) {
    double a[3], b[3], c[3];
    mnt.coordonneesTriangle(t, a, b, c);
    for (const double* p : {a, b, c}) tout.etendre(p);
    if (visiblesSeulement && mnt.triangle(t).visible == 0) continue;
    surfacePlane += aireTriangle(a, b, c);
    surface3d += aireTriangle3D(a, b, c);
    for (const double* p : {a, b, c}) choisis.etendre(p);
  }
  CString texte;
  texte.Format(visiblesSeulement ? "Statistiques sur les triangles visibles: \r\nNombre de points:\t%d\r\nNombre de "
                                   "triangles:\t%d\r\nNombre d'aretes:\t%d"
                                 : "Statistiques: \r\nNombre de points:\t%d\r\nNombre de triangles:\t%d\r\nNombre "
                                   "d'aretes:\t%d",
               mnt.nbSommets(), mnt.nbTriangles(), mnt.nbSegments());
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

void afficherStatistiques(modeleTerrain& mnt, bool visiblesSeulement) {
  CString texte = texteStatistiques(mnt, visiblesSeulement);
  CModuleResourceGuard ressources;
  CDlgInfos dialogue(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  dialogue.DoModal();
}

int choisirFichierPoints(modeleTerrain& mnt, int colonnesIgnorees) {
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return 0;
  chargerFichierPoints(mnt.coucheSommets(), chemin.c_str(), colonnesIgnorees);
  return 1;
}

int triangulerFichier(modeleTerrain& mnt, int colonnesIgnorees) {
  // The file is asked for first, so that a cancelled dialog leaves the model as it was; the new
  // network is built aside and replaces the model's only when it has triangles.
  std::string chemin;
  if (!demanderFichierPoints(chemin)) return mnt.nbTriangles() > 0 ? 1 : 0;
  auto nouveau = std::make_unique<modeleTerrain>(kCapaciteModele);
  nouveau->vider();
  nouveau->viderBoite();
  bilanFichierPoints bilan;
  chargerFichierPoints(nouveau->coucheSommets(), chemin.c_str(), colonnesIgnorees, &bilan);
  // A file the memory could not hold is a failure of the command (a script stops there), as a
  // failed save is.
  // So is a file refused (not opened, empty, binary, not of the expected layout).
  if (bilan.memoire || !bilan.accepte()) {
    zrRefuseInput("\nTriangulation abandonnée : le modèle %s reste tel qu'il était.", mnt.nom.GetString());
    return mnt.nbTriangles() > 0 ? 1 : 0;
  }
  if (nouveau->nbSommets() > 2) nouveau->trianguler();
  // Points that make no triangle (collinear, one point repeated, two points) are a failure of
  // the command too: a script stops there rather than go on with the model it had.
  if (nouveau->nbTriangles() == 0) {
    zrRefuseInput("\nAucun triangle construit : le modèle %s reste tel qu'il était.", mnt.nom.GetString());
    return mnt.nbTriangles() > 0 ? 1 : 0;
  }
  mnt.echangerTin(*nouveau);
  noterModeleHorsAnnulation(mnt, colonnesIgnorees == 0 ? "TRIANGULFXYZ" : "TRIANGULFNXYZ");
  // What was replaced, said: the former network is gone (its sections and ground lines then say
  // they are out of date).
  if (nouveau->nbTriangles() > 0)
    acutPrintf("\nModèle %s remplacé : %d points et %d triangles, à la place de %d points et %d triangles.",
               mnt.nom.GetString(), mnt.nbSommets(), mnt.nbTriangles(), nouveau->nbSommets(), nouveau->nbTriangles());
  return 1;
}

void listerDebug(const modeleTerrain& mnt) {
  acutPrintf("\n%d Points ==>", mnt.nbSommets());
  for (int i = 0; i < mnt.nbSommets(); ++i) acutPrintf("[%.2f %.2f %.2f]", mnt.sommet(i).x, mnt.sommet(i).y, mnt.sommet(i).z);
  acutPrintf("\n%d segs ==> ", mnt.nbSegments());
  for (int e = 0; e < mnt.nbSegments(); ++e)
    acutPrintf("[%d - %d (%d %d)]", mnt.segment(e).p1, mnt.segment(e).p2, mnt.segment(e).tri1, mnt.segment(e).tri2);
  acutPrintf("\n%d Tris ==>", mnt.nbTriangles());
  for (int t = 0; t < mnt.nbTriangles(); ++t)
    acutPrintf("[%d - %d - %d]", mnt.triangle(t).s1, mnt.triangle(t).s2, mnt.triangle(t).s3);
}
