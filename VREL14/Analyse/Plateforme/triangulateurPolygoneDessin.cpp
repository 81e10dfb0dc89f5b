// What the plug-in makes of an ear clipping: a terrain model, a 3D polyline, an outline in the
// drawing.
#include <cstdint>
#include <new>

#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "dessinUtil.h"

modeleTerrain* triangulateurPolygone::creerModeleTerrain() const {
  if (nombreTriangles() <= 0) return nullptr;
  auto* modele = new (std::nothrow) modeleTerrain(kCapaciteModele);
  if (modele == nullptr) return nullptr;
  if (!construireTin(*modele)) {
    delete modele;
    return nullptr;
  }
  return modele;
}

AcDb3dPolyline* triangulateurPolygone::creerPolyligne3d() const {
  if (sommets_.length() < 2) return nullptr;
  return new AcDb3dPolyline(AcDb::k3dSimplePoly, sommets_, /*closed=*/true);
}

void triangulateurPolygone::dessinerContour2d(int couleur) const {
  auto* contour = new AcDbPolyline(static_cast<unsigned>(nbSommetsAnneau_));
  for (int i = 0; i < nbSommetsAnneau_; ++i)
    contour->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(sommets_[i].x, sommets_[i].y), 0.0, -1.0, -1.0);
  contour->setDatabaseDefaults();
  contour->setColorIndex(static_cast<uint16_t>(couleur));
  addToModelSpaceOwned(contour);
}
