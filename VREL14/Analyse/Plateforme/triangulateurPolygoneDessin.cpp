// What the plug-in makes of an ear clipping: a terrain model, a 3D polyline, an outline in the
// drawing.
#include <cstdint>
#include <new>

#include "Analyse/Plateforme/triangulateurPolygoneDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "dessinUtil.h"

// Returns null before allocating when there are no triangles; when construireTin fails, the model
// is deleted here, so the caller gets either a complete model or null.
modeleTerrain* creerModeleTerrain(const triangulateurPolygone& t) {
  if (t.nombreTriangles() <= 0) return nullptr;
  auto* modele = new (std::nothrow) modeleTerrain(kCapaciteModele);
  if (modele == nullptr) return nullptr;
  if (!t.construireTin(modele->modifierTin())) {
    delete modele;
    return nullptr;
  }
  return modele;
}

// The vertex array is passed whole and closed, so the last vertex joins back to the first.
AcDb3dPolyline* creerPolyligne3d(const triangulateurPolygone& t) {
  if (t.sommets().length() < 2) return nullptr;
  return new AcDb3dPolyline(AcDb::k3dSimplePoly, t.sommets(), /*closed=*/true);
}

void dessinerContour2d(const triangulateurPolygone& t, int couleur) {
  const int n = t.nombreSommetsAnneau();
  const AcGePoint3dArray& sommets = t.sommets();
  // The ring is the first nombreSommetsAnneau() entries of the vertex array; their z is dropped
  // and each segment gets a bulge of 0, so it is straight.
  auto* contour = new AcDbPolyline(static_cast<unsigned>(n));
  for (int i = 0; i < n; ++i)
    contour->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(sommets[i].x, sommets[i].y), 0.0, -1.0, -1.0);
  // The database defaults are set before the colour index, which they would otherwise reset.
  contour->setDatabaseDefaults();
  contour->setColorIndex(static_cast<uint16_t>(couleur));
  addToModelSpaceOwned(contour);
}
