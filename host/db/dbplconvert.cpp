// AcDbPolyline::convertFrom: a lightweight polyline from a simple 2D polyline, alone or taking
// its place in the database.
#include "db/acdb.h"
#include "db/dbinternal.h"

Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& source, bool transferId) {
  auto* old = AcDb2dPolyline::cast(source);
  if (old == nullptr || old->polyType() != AcDb::k2dSimplePoly) return Acad::eNotApplicable;
  if (transferId && (!isNewObject() || !old->isWriteEnabled() || old->isNewObject())) return Acad::eInvalidOpenState;
  VertexList vertices;
  for (const AcDbObjectId& vid : old->vertexIds()) {
    AcDb2dVertex* v = nullptr;
    if (acdbOpenObject(v, vid, AcDb::kForRead) != Acad::eOk) continue;
    // A simple polyline's vertices are plain; anything else would not be on the curve.
    if (v->vertexType() == AcDb::k2dVertex) {
      vertices.push_back({AcGePoint2d(v->position().x, v->position().y), v->bulge(), v->startWidth(), v->endWidth()});
    }
    v->close();
  }
  vertices_ = std::move(vertices);
  closed_ = old->isClosed();
  plinegen_ = old->isLinetypeGenerationOn();
  elevation_ = old->elevation();
  thickness_ = old->thickness();
  normal_ = old->normal();
  setPropertiesFrom(old);
  zrNoteChange();
  if (!transferId) return Acad::eOk;

  const AcDbObjectIdArray oldVertices = old->subObjectIds();
  Acad::ErrorStatus es = old->handOverTo(this);
  if (es != Acad::eOk) return es;
  // The vertices belonged to the polyline that leaves: they go with it.
  for (const AcDbObjectId& vid : oldVertices) {
    AcDbObject* v = nullptr;
    if (acdbOpenAcDbObject(v, vid, AcDb::kForWrite) != Acad::eOk) continue;
    v->erase();
    v->close();
  }
  delete old;
  source = this;
  return Acad::eOk;
}
