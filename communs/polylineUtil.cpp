// The module's polyline under construction and rectangles.
#include "polylineUtil.h"

#include <memory>

#include "db/dbpl.h"
#include "dessinUtil.h"

namespace {
// The one polyline under construction, owned here until endPolyline hands it on; null before the
// first start and after each end.
std::unique_ptr<AcDbPolyline> g_polyligne;

Acad::ErrorStatus ajouter(std::unique_ptr<AcDbPolyline> pl) {
  Acad::ErrorStatus es = addToModelSpace(pl.get());
  // On failure `pl` still owns the polyline and deletes it on return.
  if (es == Acad::eOk) pl.release();  // the database owns it now
  return es;
}
}  // namespace

void startPolyline(int closed) {
  g_polyligne = std::make_unique<AcDbPolyline>();
  g_polyligne->setClosed(closed != 0);
}

void addPolylineVertex(double x, double y) {
  if (!g_polyligne) return;
  // Using the vertex count as the index appends at the end.
  g_polyligne->addVertexAt(g_polyligne->numVerts(), AcGePoint2d(x, y), 0.0, -1.0, -1.0);
}

Acad::ErrorStatus endPolyline() {
  if (!g_polyligne) return Acad::eNullObjectPointer;
  // Moved out, so `g_polyligne` is null afterwards even when the database refuses the polyline.
  return ajouter(std::move(g_polyligne));
}

Acad::ErrorStatus addRectangle(double x, double y, double dx, double dy) {
  auto pl = std::make_unique<AcDbPolyline>();
  // Counterclockwise when dx and dy are both positive.
  const double pts[4][2] = {{x, y}, {x + dx, y}, {x + dx, y + dy}, {x, y + dy}};
  for (const auto& p : pts) pl->addVertexAt(pl->numVerts(), AcGePoint2d(p[0], p[1]));
  pl->setClosed(true);
  return ajouter(std::move(pl));
}
