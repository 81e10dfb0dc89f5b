// The thin analysis commands: outlines, cutting, 3D distance, models as 3D faces or moved,
// hidden triangles removed, the model redrawn.
#include "commandesAnalyse.h"

#include <cmath>
#include <vector>

#include "Analyse/Contours/contoursMntDessin.h"
#include "CDlgChoix.h"
#include "Geometrie.h"
#include "Terrain/donneesCourantes.h"
#include "core/ads.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/modeleTerrainDessin.h"
#include "modeleTriangule.h"

namespace {

// The models of the current list the person ticks in the choice dialog, in list order, those
// without triangles left out; false when the dialog is cancelled.
bool choisirModeles(const char* invite, const char* titre, std::vector<modeleTerrain*>& choisis) {
  // Without a model list the function answers as if the dialog had been cancelled.
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return false;
  CStringArray items;
  CWordArray etats;
  for (int i = 0; i < liste->nbModeles(); ++i) {
    const modeleTerrain* m = liste->getModele(i);
    CString item;
    // Each item reads as the name followed by the triangle count in parentheses. Every state
    // starts unticked (0).
    item.Format("%s (%d triangles)", m->nom().GetString(), m->tin().nbTriangles());
    items.Add(item);
    etats.Add(0);
  }
  if (chooseItems(&items, &etats, invite, titre) == 0) return false;
  // The loop is bounded by both sizes, so a state array shorter than the list cannot be overrun.
  for (int i = 0; i < liste->nbModeles() && i < etats.GetSize(); ++i)
    if (etats[i] != 0 && liste->getModele(i)->tin().nbTriangles() > 0) choisis.push_back(liste->getModele(i));
  return true;
}

// calculerAltitude fills a[2] and b[2] with the surface height and returns nonzero when the point
// lies inside the triangulation. If either point is outside, only Dx, Dy and the plan distance are
// printed.
void distance3d(modeleTerrain& m) {
  ads_point p1, p2;
  if (acedGetPoint(nullptr, "\nDistance de :", p1) != RTNORM) return;
  if (acedGetPoint(p1, "\t Jusque :", p2) != RTNORM) return;
  // The picked points lose their z, so the coordinates printed below show z 0. The altitudes are
  // held only in a and b.
  p1[2] = p2[2] = 0.0;
  double a[3] = {p1[0], p1[1], 0.0}, b[3] = {p2[0], p2[1], 0.0};
  const bool premierDedans = m.modifierTin().calculerAltitude(a) != 0;
  const bool secondDedans = m.modifierTin().calculerAltitude(b) != 0;
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double plane = distanceXY(a, b);
  if (!premierDedans || !secondDedans) {
    acutPrintf(!premierDedans ? "\nLe premier point se trouve a l'exterieur de la triangulation"
                              : "\nLe second point se trouve a l'exterieur de la triangulation");
    acutPrintf("\nDx = %.3f  Dy = %.3f", dx, dy);
    acutPrintf("\nDistance plane:%.3f", plane);
    return;
  }
  const double dz = b[2] - a[2];
  acutPrintf("\n Distance 3D du point %.3f,%.3f,%.3f   au point %.3f,%.3f,%.3f", p1[0], p1[1], p1[2], p2[0], p2[1],
             p2[2]);
  acutPrintf("\nDistance plane:%.3f", plane);
  acutPrintf("\nDistance 3D :%.3f", distanceXYZ(b, a));
  // Guards the division. For example, heights 10 and 12 over a plan distance of 40 give dz 2 and a
  // slope of 5.0000 %.
  if (plane == 0.0)
    acutPrintf("\nPente non calculee");
  else
    acutPrintf("\nPente: %.4f (en %%)", dz * 100.0 / plane);
  acutPrintf("\nDx = %.3f  Dy = %.3f  Dz= %.3f", dx, dy, dz);
}

}  // namespace

// Outlines of the current triangulated model, with 0 as the second argument of dessinerLimites.
int lspLimitesTn() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerLimites(m.tin(), 0); });
}

// The same call with 1 as the second argument.
int lspLimitesTn3d() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerLimites(m.tin(), 1); });
}

int lspCouperEntite() {
  return surModeleTriangule([](modeleTerrain& m) { couperEntiteParLimites(m.tin()); });
}

int lsp3DDist() {
  return surModeleTriangule(distance3d);
}

// Runs as the edit named "REMOVEHIDDEN". It reports whether any hidden triangles went and how many
// points were dropped with them.
int lspRemoveHidden() {
  return editerModeleTriangule("REMOVEHIDDEN", [](modeleTerrain& m) {
    const mntTriangles::trianglesCachesSupprimes r = m.modifierTin().supprimerTrianglesCaches();
    if (r.triangles == 0) {
      acutPrintf("\nAucun triangle caché : modèle inchangé.");
      return;
    }
    acutPrintf("\n%d triangle(s) caché(s) supprimé(s) ; %d point(s) retiré(s), sommets d'aucun triangle restant.",
               r.triangles, r.sommets);
  });
}

int lspVoirTriangulation() {
  return surModeleTriangule([](modeleTerrain& m) { redessiner(m); });
}

// A cancelled dialog only prints a message and still returns RTNORM. Each model's faces are drawn
// between their own ZurerevBeginGroup and ZurerevEndGroup calls.
int lspTn3DFaces() {
  std::vector<modeleTerrain*> modeles;
  if (!choisirModeles("Modeles numériques à générer sous formes de facettes 3D", "MNT vers 3D Faces ", modeles)) {
    acutPrintf("\nChoix annulé : aucune face 3D dessinée.");
    return RTNORM;
  }
  // The list is empty when nothing was ticked or when every ticked model has no triangles.
  if (modeles.empty()) zrGiveUp("\nAucune face 3D dessinée : aucun modèle choisi n'a de triangles.");
  for (modeleTerrain* m : modeles) {
    ZurerevBeginGroup();
    AcDbObjectIdArray faces;
    dessinerFaces3d(*m, nullptr, &faces);
    ZurerevEndGroup();
    acutPrintf("\nModèle %s : %d face(s) 3D dessinée(s).", m->nom().GetString(), faces.length());
  }
  return RTNORM;
}

int lspMoveMnt() {
  std::vector<modeleTerrain*> modeles;
  if (!choisirModeles("Modeles numériques à déplacer", "Deplacement de MNT ", modeles)) return RTNORM;
  ads_point source, destination;
  if (acedGetPoint(nullptr, "\nSource:", source) != RTNORM) return RTNORM;
  if (acedGetPoint(source, "\nDestination:", destination) != RTNORM) return RTNORM;
  // One plan offset is computed for every chosen model; heights are not shifted.
  const double dx = destination[0] - source[0], dy = destination[1] - source[1];
  for (modeleTerrain* m : modeles) {
    acutPrintf("\nDeplacement de %s", m->nom().GetString());
    // The box follows the vertices, so that what reads it (zoom, location, comparison) stays right.
    editerEtNoter(*m, "MOVEMNT", [&](modeleTerrain& modele) {
      // Each model is edited separately under "MOVEMNT". A refused translation prints a message
      // for that model only.
      if (!modele.modifierTin().translaterSommets(dx, dy, 0.0)) acutPrintf("\nDeplacement refuse : coordonnees hors limites.");
    });
  }
  return RTNORM;
}
