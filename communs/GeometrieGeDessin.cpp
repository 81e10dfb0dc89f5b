// Plane geometry drawn into the drawing: a polyline through points, and the clipped area that
// draws its two polygons first.
#include "GeometrieGeDessin.h"

#include "GeometrieGe.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ge/geclip2d.h"

namespace {

AcGePoint2dArray ferme(const AcGePoint2dArray& points) {
  AcGePoint2dArray r = points;
  // Same closing rule as the geometry file: appended only when the ends are more than 1e-8 apart.
  if (r.length() > 0 && r.first().distanceTo(r.last()) > 1e-8) r.append(r.first());
  return r;
}

}  // namespace

Acad::ErrorStatus dessinerPolylignePoints(const AcGePoint2dArray& points, int couleur) {
  // The polyline is sized for all the points up front and gets vertex i at index i.
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(points.length()));
  for (int i = 0; i < points.length(); ++i) polyligne->addVertexAt(static_cast<unsigned>(i), points[i], 0.0, 0.0, 0.0);
  polyligne->setColorIndex(static_cast<uint16_t>(couleur));
  return addToModelSpaceOwned(polyligne);
}

double aireDecoupee(const AcGePoint2dArray& polygoneBrut, const AcGePoint2dArray& contourBrut) {
  const AcGePoint2dArray polygone = ferme(polygoneBrut);
  const AcGePoint2dArray contour = ferme(contourBrut);
  // Both outlines are drawn before clipping, whatever the clip's outcome.
  dessinerPolylignePoints(polygone, 1);
  dessinerPolylignePoints(contour, 3);
  auto echec = [] {
    acedAlert("ERROR #1");
    return 0.0;
  };
  AcGeClipBoundary2d bord;
  // A contour the clip boundary refuses shows the alert and gives 0.
  if (bord.set(contour) != AcGe::eOk) return echec();
  AcGePoint2dArray decoupe;
  AcGe::ClipCondition condition = AcGe::kInvalid;
  if (bord.clipPolygon(polygone, decoupe, condition) != AcGe::eOk) return echec();
  // Fully inside uses the polygon, crossing uses the clipped part, zero winds uses the clipped
  // part when any, odd or even winds use the contour.
  switch (condition) {
    case AcGe::kAllSegmentsInside:
      return airePolygone(polygone);
    case AcGe::kSegmentsIntersect:
      return airePolygone(decoupe);
    case AcGe::kAllSegmentsOutsideZeroWinds:
      return decoupe.length() > 0 ? airePolygone(decoupe) : 0.0;
    case AcGe::kAllSegmentsOutsideOddWinds:
    case AcGe::kAllSegmentsOutsideEvenWinds:
      return airePolygone(contour);
    default:
      return echec();
  }
}
