// Terrain sections along a picked line or polyline: a 3D polyline on the model (PROJETERSURMNT)
// or a profile folded beside the path (QPRELEV, computed by sectionsMnt.h).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CSelectedEntity.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Geometrie.h"
#include "Terrain/decoupeurMntDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Terrain/calcul/sectionsMnt.h"

namespace {

// The cut points of a section, released with the elements whatever way the command ends.
struct section {
  int nbElements = 0, nbPoints = 0;
  elementChemin* elements = nullptr;
  pointCoupe* points = nullptr;
  ~section() {
    std::free(elements);
    std::free(points);
  }
};

// A real with a default (Enter); false on a cancel.
bool reelOuDefaut(const char* invite, double defaut, double* valeur) {
  const int r = acedGetReal(invite, valeur);
  if (r == RTNONE) *valeur = defaut;
  return r == RTNORM || r == RTNONE;
}

}  // namespace

// Cuts the picked line or polyline against the model's network, then draws either the cut points
// as a 3D polyline or a 2D profile beside the path. Any cancel or failed cut returns without
// drawing, and the destructor of s frees what the cut allocated.
void preleverProfilTn(modeleTerrain& mnt, bool en3d) {
  CSelectedEntity choix;
  if (!choix.select("\nSelectionnez une ligne ou une polyline SVP:")) return;
  CSelectedPolyline polyligne;
  CSelectedLine ligne;
  section s;
  bool coupe = false;
  decoupeurMnt decoupeur(mnt.tin());
  if (polyligne.openFrom(choix)) {
    // The two cutters report success differently: couperPolyligne returns 0 and couperLigne
    // returns 1, so the comparisons must not be aligned.
    coupe = couperPolyligne(decoupeur, &polyligne, &s.nbElements, &s.nbPoints, &s.elements, &s.points) == 0;
  } else if (ligne.readFromSelection(choix)) {
    coupe = couperLigne(decoupeur, &ligne, &s.nbElements, &s.nbPoints, &s.elements, &s.points) == 1;
  }
  // Without a successful cut or with no cut point nothing is drawn.
  if (!coupe || s.nbPoints <= 0) return;

  if (en3d) {
    AcGePoint3dArray sommets3d;
    for (int i = 0; i < s.nbPoints; ++i) sommets3d.append(AcGePoint3d(s.points[i].x, s.points[i].y, s.points[i].z));
    // The 3D polyline is closed only for a closed polyline; a line always gives an open one.
    addToModelSpaceOwned(new AcDb3dPolyline(AcDb::k3dSimplePoly, sommets3d, polyligne.isPolyline && polyligne.closed));
    return;
  }

  std::vector<pointSection> points;
  points.reserve(static_cast<size_t>(s.nbPoints));
  // The cut points are copied into pointSection values so the profile computations work on a
  // vector and not on the malloc'd array.
  for (int i = 0; i < s.nbPoints; ++i) points.push_back({s.points[i].x, s.points[i].y, s.points[i].z});
  const double zmin = altitudeMinSection(points);
  const double defaut = planComparaisonDefaut(zmin);
  char invite[128];
  std::snprintf(invite, sizeof invite, "\nPlan de comparaison. Zmin= %.4f <%.4f>", zmin, defaut);
  double reference = defaut, facteur = 10.0;
  // Enter keeps the default, while a cancel on either prompt ends the command with nothing drawn.
  if (!reelOuDefaut(invite, defaut, &reference)) return;
  if (!reelOuDefaut("\nFacteur d'echelle verticale <10.0>:", 10.0, &facteur)) return;

  std::vector<AcGePoint2d> sommets;
  auto profil = std::make_unique<AcDbPolyline>();
  if (polyligne.isPolyline) {
    // The working copy: the polyline without repeated vertices, with its bulges.
    AcDbPolyline copie;
    AcGePoint3d dernier;
    for (int i = 0; i < polyligne.vertexCount(); ++i) {
      AcGePoint3d p;
      double bulge = 0.0;
      polyligne.getVertex(i, p);
      polyligne.getBulge(i, bulge);
      // The distance is measured to the last kept vertex, not to the previous one read, so a run
      // of close vertices collapses to its first.
      if (i > 0 && distanceXY(p, dernier) <= toleranceMnt) continue;
      copie.addVertexAt(copie.numVerts(), AcGePoint2d(p.x, p.y), bulge);
      dernier = p;
    }
    copie.setClosed(polyligne.closed != 0);
    AcGePoint3d premier, fin;
    polyligne.getVertex(0, premier);
    // The end points come from the polyline as picked, not from the cleaned copy.
    polyligne.getVertex(polyligne.vertexCount() - 1, fin);
    sommets = profilLeLongDeChemin(AcGePoint2d(premier.x, premier.y), AcGePoint2d(fin.x, fin.y), points, reference,
                                   facteur, [&copie](const AcGePoint3d& p, AcGeVector3d& tangente) {
                                     return copie.getFirstDeriv(p, tangente) == Acad::eOk;
                                   });
  } else {
    sommets = profilLeLongDeLigne(AcGePoint2d(ligne.start[0], ligne.start[1]), AcGePoint2d(ligne.end[0], ligne.end[1]),
                                  points, reference, facteur);
    // Only the profile along a line is closed; the one along a polyline stays open.
    profil->setClosed(true);
  }
  // The vertices are added in the order they are returned, with no bulge.
  for (const AcGePoint2d& p : sommets) profil->addVertexAt(profil->numVerts(), p);
  profil->setNormal(AcGeVector3d(0.0, 0.0, 1.0));
  // release passes the polyline's ownership to addToModelSpaceOwned.
  addToModelSpaceOwned(profil.release());
}
