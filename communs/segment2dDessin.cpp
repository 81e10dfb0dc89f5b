/*
 * Draws closed polylines coloured by a sign: both public functions hand their corners to one
 * helper, which builds the polyline and appends it to model space.
 */
#include "segment2dDessin.h"

#include <initializer_list>

#include "db/dbpl.h"
#include "dessinUtil.h"

namespace {
Acad::ErrorStatus tracerSigne(std::initializer_list<AcGePoint2d> points, int signe) {
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(points.size()));
  // Inserting at vertex 0 puts each point first, so a, b, c become c, b, a.
  for (const AcGePoint2d& p : points) polyligne->addVertexAt(0, p, 0.0, 0.0, 0.0);
  polyligne->setClosed(true);
  polyligne->setColorIndex(signe < 0 ? 1 : 2);
  return addToModelSpaceOwned(polyligne);
}
}  // namespace

Acad::ErrorStatus tracerTriangleSigne(AcGePoint2d a, AcGePoint2d b, AcGePoint2d c, int signe) {
  return tracerSigne({a, b, c}, signe);
}

Acad::ErrorStatus tracerQuadrilatereSigne(AcGePoint2d a, AcGePoint2d b, AcGePoint2d c, AcGePoint2d d, int signe) {
  return tracerSigne({a, b, c, d}, signe);
}
