// The LISP functions that turn the current profile's computed cross sections into terrain
// models, 3D faces, upright 3D lines and the outlines of the project layers. Thin over
// sectionsEnPlan and the list's model builder.
#include "fonctionsPtrav3d.h"

#include <vector>

#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/etatProjet.h"
#include "fonctionsProfils.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/sectionsEnPlan.h"
#include "Ptrav/profilPtravDessin.h"

namespace {

// The current profile once the cross sections are computed; null after the alert that says why.
profilTravail* profilCalcule() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtapeCalculs)) return nullptr;
  return profil;
}

int versModeles(bool enFaces) {
  profilTravail* profil = profilCalcule();
  if (profil == nullptr || donneesCourantes.modeles == nullptr) return RTERROR;
  if (enFaces)
    ptravVers3dFaces(*profil, *donneesCourantes.modeles);
  else
    ptravVersMnt(*profil, *donneesCourantes.modeles);
  return RTNORM;
}

// The outlines of the project layers as closed polylines, plane or 3D.
int dessinerContours(bool en3d) {
  profilTravail* profil = profilCalcule();
  if (profil == nullptr) return RTERROR;
  const listeModelesTerrain* modeles = donneesCourantes.modeles;
  const auto contours = contoursCouchesProjet(etude(*profil).getPtravCalcules(), [modeles](const identifiant& id) {
    return modeles != nullptr && modeles->contientId(id);
  });
  for (const std::vector<AcGePoint3d>& contour : contours) {
    AcDbCurve* polyligne = nullptr;
    if (en3d) {
      AcGePoint3dArray points;
      for (const AcGePoint3d& p : contour) points.append(p);
      polyligne = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, /*closed=*/true);
    } else {
      auto* plane = new AcDbPolyline(static_cast<unsigned>(contour.size()));
      for (const AcGePoint3d& p : contour) plane->addVertexAt(plane->numVerts(), AcGePoint2d(p.x, p.y));
      plane->setClosed(true);
      plane->setNormal(AcGeVector3d::kZAxis);
      polyligne = plane;
    }
    polyligne->setDatabaseDefaults();
    addToModelSpaceOwned(polyligne);
  }
  if (contours.empty())
    zrGiveUp("\nAucune couche projet calculée : aucun contour n'est dessiné.");
  else
    acutPrintf("\n%d contour(s) de couches projet dessiné(s).", static_cast<int>(contours.size()));
  return RTNORM;
}

}  // namespace

int lspPtravToMnt() { return versModeles(false); }

int lspPtravTo3dFaces() { return versModeles(true); }

int lspLicar() {
  profilTravail* profil = profilCalcule();
  if (profil == nullptr) return RTERROR;
  const entitesAjoutees ajoutees;
  lignesSections3d(etude(*profil).getPtravCalcules(), [](const AcGePoint3d& a, const AcGePoint3d& b, int kind) {
    addLine3d(a, b, kind);
  });
  acutPrintf("\n%d ligne(s) 3D des profils en travers dessinée(s).", ajoutees.nombre());
  return RTNORM;
}

int lspLimitesLicar2d() { return dessinerContours(false); }

int lspLimitesLicar3d() { return dessinerContours(true); }
