// Drawing the traverses as polylines.
#include "polygonaleDessin.h"

#include <cmath>

#include "db/dbpl.h"
#include "dessinUtil.h"
#include "gisement.h"
#include "texteUtil.h"

namespace {

constexpr uint16_t kRouge = 1;
constexpr uint16_t kVert = 3;

// Sets the colour and whether the polyline closes, then passes it to addToModelSpaceOwned; the
// callers keep no pointer to it afterwards.
void ajouter(AcDbPolyline* polyligne, uint16_t couleur, bool fermee) {
  polyligne->setColorIndex(couleur);
  polyligne->setClosed(fermee);
  addToModelSpaceOwned(polyligne);
}

}  // namespace

void dessinerPolygonaleMesuree(double x0, double y0, double premierGisement, int unite,
                               const observationsPolygonale& lignes) {
  const double tour = tourUnite(unite);
  auto* polyligne = new AcDbPolyline;
  AcGePoint2d p(x0, y0);
  polyligne->addVertexAt(0, p);
  // b is the bearing of the current leg. The angle of row i + 1, measured at the end of leg i,
  // turns it: next = angle + b − half turn, modulo a turn. In grads, b = 100 and angle 300 give
  // 300 + 100 − 200 = 200. Sin gives the east step and cos the north step, because bearings run
  // clockwise from north.
  double b = premierGisement;
  for (int i = 0; i < lignes.GetSize(); ++i) {
    p = AcGePoint2d(p.x + lignes[i].distance * std::sin(depuisUnite(b, unite)),
                    p.y + lignes[i].distance * std::cos(depuisUnite(b, unite)));
    polyligne->addVertexAt(static_cast<unsigned>(i + 1), p);
    // The last leg needs no next bearing, so the loop stops turning there.
    if (i + 1 < lignes.GetSize()) b = positiveModulo(lignes[i + 1].angle + b - tour / 2, tour);
  }
  ajouter(polyligne, kRouge, false);
}

void dessinerPolygonaleFermeeCompensee(const std::vector<double>& X, const std::vector<double>& Y) {
  auto* polyligne = new AcDbPolyline;
  // Pairs are taken up to the shorter of X and Y. Closing the polyline draws the last leg back to
  // station 0.
  for (size_t i = 0; i < X.size() && i < Y.size(); ++i) {
    polyligne->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(X[i], Y[i]));
  }
  ajouter(polyligne, kVert, true);
}

void dessinerPolygonaleOuverteCompensee(double x0, double y0, const std::vector<double>& X,
                                        const std::vector<double>& Y) {
  auto* polyligne = new AcDbPolyline;
  // X and Y hold the end of each leg, so the start is added first.
  polyligne->addVertexAt(0, AcGePoint2d(x0, y0));
  for (size_t i = 0; i < X.size() && i < Y.size(); ++i) {
    polyligne->addVertexAt(static_cast<unsigned>(i + 1), AcGePoint2d(X[i], Y[i]));
  }
  ajouter(polyligne, kVert, false);
}
