// The vertical alignment drawn in a profile view, and its debug line.
#include "axeElevationDessin.h"

#include "Alignements/calcul/axeElevation.h"
#include "core/resbuf.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"

namespace {

// The application name under which the band's extended data is filed.
constexpr const char* kApplication = "ZUREREV4";

}  // namespace

// n pieces give n + 3 vertices. These are the origin on the datum, the start of the first piece,
// the end of each piece, and the last end dropped back to the datum; closing the polyline returns
// to the origin. Example: z 105, zReference 100, scale 10 puts a vertex 50 above origin y.
int dessiner(const axeElevation& ligne, const AcGePoint3d& origine, double zReference, double echelleVerticale,
             const identifiant& idAppelant, int couleur) {
  const int n = ligne.nbElements();
  if (n == 0) return 0;
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(n + 3));
  auto sommet = [&](double x, double y) {
    polyligne->addVertexAt(polyligne->numVerts(), AcGePoint2d(x, y), 0.0, -1.0, -1.0);
  };
  const double x0 = origine.x, y0 = origine.y;
  sommet(x0, y0);
  const elementAxeElevation& premier = *ligne.getElement(0);
  sommet(x0 + premier.x1, y0 + (premier.z1 - zReference) * echelleVerticale);
  for (int i = 0; i < n; ++i) {
    const elementAxeElevation& e = *ligne.getElement(i);
    sommet(x0 + e.x2, y0 + (e.z2 - zReference) * echelleVerticale);
  }
  sommet(x0 + ligne.getElement(n - 1)->x2, y0);
  polyligne->setClosed(true);
  polyligne->setColorIndex(static_cast<uint16_t>(couleur));
  // The application must be registered in the drawing before setXData accepts data filed under its
  // name.
  acdbRegApp(kApplication);
  const ads_point pointOrigine = {origine.x, origine.y, origine.z};
  // The profile's identifier right after the application name, then the kind, as every entity
  // drawn for a work profile carries them.
  resbuf* donnees = acutBuildList(1001, kApplication, 1071, idAppelant.getValue(), 1070, 1, 1011, pointOrigine, 1040,
                                  zReference, 1040, echelleVerticale, 1000, ligne.getNom().GetString(), 0);
  polyligne->setXData(donnees);
  acutRelRb(donnees);
  // When model space refuses the polyline, it is deleted here and nothing is left in the drawing.
  if (addToModelSpace(polyligne) != Acad::eOk) {
    delete polyligne;
    return 0;
  }
  return 1;
}

// Prints a fixed message only; the alignment is not read.
void dump(const axeElevation&) { acutPrintf("\ndump axe elevation desactivé"); }
