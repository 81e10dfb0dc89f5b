// Terrain sections along a picked line or polyline: a 3D polyline on the model (PROJETERSURMNT)
// or a profile folded beside the path, each terrain point lifted to the left of the direction of
// travel in proportion to its height above a reference (QPRELEV).
#include <cmath>
#include <cstdlib>
#include <memory>

#include "CSelectedEntity.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "modeleTerrain.h"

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

void modeleTerrain::preleverProfilTn(bool en3d) {
  CSelectedEntity choix;
  if (!choix.select("\nSelectionnez une ligne ou une polyline SVP:")) return;
  CSelectedPolyline polyligne;
  CSelectedLine ligne;
  section s;
  bool coupe = false;
  if (polyligne.openFrom(choix)) {
    coupe = couperPolyligne(&polyligne, &s.nbElements, &s.nbPoints, &s.elements, &s.points) == 0;
  } else if (ligne.readFromSelection(choix)) {
    coupe = couperLigne(&ligne, &s.nbElements, &s.nbPoints, &s.elements, &s.points) == 1;
  }
  if (!coupe || s.nbPoints <= 0) return;

  if (en3d) {
    AcGePoint3dArray sommets3d;
    for (int i = 0; i < s.nbPoints; ++i) sommets3d.append(AcGePoint3d(s.points[i].x, s.points[i].y, s.points[i].z));
    addToModelSpaceOwned(new AcDb3dPolyline(AcDb::k3dSimplePoly, sommets3d, polyligne.isPolyline && polyligne.closed));
    return;
  }

  double zmin = s.points[0].z;
  for (int i = 1; i < s.nbPoints; ++i) zmin = std::fmin(zmin, s.points[i].z);
  const double defaut = std::floor(zmin - 1.0);
  char invite[128];
  std::snprintf(invite, sizeof invite, "\nPlan de comparaison. Zmin= %.4f <%.4f>", zmin, defaut);
  double reference = defaut, facteur = 10.0;
  if (!reelOuDefaut(invite, defaut, &reference)) return;
  if (!reelOuDefaut("\nFacteur d'echelle verticale <10.0>:", 10.0, &facteur)) return;

  auto profil = std::make_unique<AcDbPolyline>();
  auto ajouter = [&](double x, double y) {
    profil->addVertexAt(profil->numVerts(), AcGePoint2d(x, y));
  };
  if (polyligne.isPolyline) {
    // The working copy: the polyline without repeated vertices, with its bulges.
    AcDbPolyline copie;
    AcGePoint3d dernier;
    for (int i = 0; i < polyligne.vertexCount(); ++i) {
      AcGePoint3d p;
      double bulge = 0.0;
      polyligne.getVertex(i, p);
      polyligne.getBulge(i, bulge);
      if (i > 0 && std::hypot(p.x - dernier.x, p.y - dernier.y) <= toleranceMnt) continue;
      copie.addVertexAt(copie.numVerts(), AcGePoint2d(p.x, p.y), bulge);
      dernier = p;
    }
    copie.setClosed(polyligne.closed != 0);
    AcGePoint3d premier;
    polyligne.getVertex(0, premier);
    ajouter(premier.x, premier.y);
    for (int i = 0; i < s.nbPoints; ++i) {
      const AcGePoint3d p(s.points[i].x, s.points[i].y, 0.0);
      AcGeVector3d tangente;
      if (copie.getFirstDeriv(p, tangente) != Acad::eOk || tangente.length() <= 0.0) continue;
      tangente.normalize();
      const double levee = (s.points[i].z - reference) * facteur;
      ajouter(p.x - tangente.y * levee, p.y + tangente.x * levee);
    }
    AcGePoint3d fin;
    polyligne.getVertex(polyligne.vertexCount() - 1, fin);
    ajouter(fin.x, fin.y);
  } else {
    const double angle = std::atan2(ligne.end[1] - ligne.start[1], ligne.end[0] - ligne.start[0]);
    const double ux = std::cos(angle), uy = std::sin(angle);
    ajouter(ligne.start[0], ligne.start[1]);
    for (int i = 0; i < s.nbPoints; ++i) {
      const double d = std::hypot(s.points[i].x - ligne.start[0], s.points[i].y - ligne.start[1]);
      const double levee = (s.points[i].z - reference) * facteur;
      ajouter(ligne.start[0] + d * ux - uy * levee, ligne.start[1] + d * uy + ux * levee);
    }
    ajouter(ligne.end[0], ligne.end[1]);
    profil->setClosed(true);
  }
  profil->setNormal(AcGeVector3d(0.0, 0.0, 1.0));
  addToModelSpaceOwned(profil.release());
}
