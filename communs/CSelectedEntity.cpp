// Picked entities, polylines and lines read through the entity data lists.
#include "CSelectedEntity.h"

#include <cstring>
#include <utility>
#include <vector>

#include "db/acdb.h"
#include "ed/userio.h"
#include "memoire.h"
#include "pointDansPolygone.h"

CSelectedEntity::~CSelectedEntity() { freeData(); }

// The previous entity's data list is released and the selection marked invalid first, so a
// cancelled or failed pick leaves nothing stale.
int CSelectedEntity::select(const char* prompt) {
  freeData();
  valid = 0;
  ads_point pick;
  if (acedEntSel(prompt, ename, pick) != RTNORM) return 0;
  valid = 1;
  return 1;
}

// The data list is freed because it belongs to the previous entity; the new name is marked valid
// without being checked.
void CSelectedEntity::setEname(const ads_name name) {
  ename[0] = name[0];
  ename[1] = name[1];
  valid = 1;
  freeData();
}

int CSelectedEntity::entGet() {
  freeData();
  data = acdbEntGet(ename);
  cursor = data;
  return data != nullptr ? 1 : 0;
}

// The application list holds a single name, and the chain read back includes that application's
// extended data; null data means the entity could not be read.
int CSelectedEntity::entGetX(const char* application) {
  freeData();
  resbuf* apps = acutBuildList(RTSTR, application, 0);
  data = acdbEntGetX(ename, apps);
  acutRelRb(apps);
  cursor = data;
  return data != nullptr ? 1 : 0;
}

void CSelectedEntity::freeData() {
  if (data != nullptr) acutRelRb(data);
  data = nullptr;
  cursor = nullptr;
}

// The cursor and its next node are tried before rescanning from the head, so codes read in list
// order cost one step each. The cursor is left on the match, or null when the code is absent, so
// the next search starts from the head.
resbuf* CSelectedEntity::findCode(int code) {
  if (cursor != nullptr && cursor->restype == code) return cursor;
  if (cursor != nullptr && cursor->rbnext != nullptr && cursor->rbnext->restype == code) {
    cursor = cursor->rbnext;
    return cursor;
  }
  for (cursor = data; cursor != nullptr; cursor = cursor->rbnext)
    if (cursor->restype == code) return cursor;
  return nullptr;
}

// Leaves the cursor on the last node, where new groups can be chained.
resbuf* CSelectedEntity::dernierNoeud() {
  if (data == nullptr) return nullptr;
  for (cursor = data; cursor->rbnext != nullptr; cursor = cursor->rbnext) {
  }
  return cursor;
}

CSelectedPolyline::~CSelectedPolyline() {
  isPolyline = 0;
  // Only a block that was allocated is freed (freeing none would log a false error).
  if (vertices != nullptr) freeMem(vertices);
  vertices = nullptr;
}

int CSelectedPolyline::ajouterSommet(const ads_name name, double x, double y, double z, double bulge) {
  // Grows by step records when full; on failure the old block and its vertices are kept and 0 is
  // returned.
  if (count == capacity) {
    void* agrandi = reallocMem(vertices, static_cast<int>((capacity + step) * sizeof(sommetPolyligne)));
    if (agrandi == nullptr) return 0;
    vertices = static_cast<sommetPolyligne*>(agrandi);
    capacity += step;
  }
  sommetPolyligne& s = vertices[count++];
  // Lightweight vertices have no entity of their own; their null name is stored as zeros, which
  // getVertexEname reports as no name.
  s.ename[0] = name != nullptr ? name[0] : 0;
  s.ename[1] = name != nullptr ? name[1] : 0;
  s.x = x;
  s.y = y;
  s.z = z;
  s.bulge = bulge;
  return 1;
}

int CSelectedPolyline::chargerSommets() {
  count = 0;
  if (!entGet()) return 0;
  const resbuf* drapeaux = findCode(70);
  // Bit 1 of group 70 is the closed flag.
  closed = (drapeaux != nullptr && (drapeaux->resval.rint & 1)) ? 1 : 0;
  freeData();
  if (lightweight) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, ename) != Acad::eOk) return 0;
    AcDbObjectPointer<AcDbPolyline> polyligne(id, AcDb::kForRead);
    if (polyligne.openStatus() != Acad::eOk) return 0;
    for (unsigned i = 0; i < polyligne->numVerts(); ++i) {
      AcGePoint3d p;
      double bulge = 0;
      polyligne->getPointAt(i, p);
      polyligne->getBulgeAt(i, bulge);
      if (!ajouterSommet(nullptr, p.x, p.y, p.z, bulge)) return 0;
    }
    return 1;
  }
  // A heavy polyline's vertices follow it as separate VERTEX entities; the walk stops at the first
  // entity of another type or at any read failure, and the vertices read so far are kept.
  ads_name courant = {ename[0], ename[1]};
  for (;;) {
    ads_name suivant;
    if (acdbEntNext(courant, suivant) != RTNORM) break;
    CSelectedEntity sommet;
    sommet.setEname(suivant);
    if (!sommet.entGet()) break;
    const resbuf* type = sommet.findCode(0);
    if (type == nullptr || std::strcmp(type->resval.rstring, "VERTEX") != 0) break;
    const resbuf* drapeau = sommet.findCode(70);
    // Spline frame control points are not vertices of the curve.
    if (drapeau == nullptr || drapeau->resval.rint != 16) {
      const resbuf* point = sommet.findCode(10);
      const resbuf* bulge = sommet.findCode(42);
      if (point == nullptr) break;
      if (!ajouterSommet(suivant, point->resval.rpoint[0], point->resval.rpoint[1], point->resval.rpoint[2],
                         bulge != nullptr ? bulge->resval.rreal : 0.0))
        return 0;
    }
    courant[0] = suivant[0];
    courant[1] = suivant[1];
  }
  return 1;
}

int CSelectedPolyline::open(const ads_name name) {
  setEname(name);
  isPolyline = 0;
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return 0;
  AcDbEntity* entite = nullptr;
  if (acdbOpenAcDbEntity(entite, id, AcDb::kForRead) != Acad::eOk) return 0;
  const AcRxClass* classe = entite->isA();
  // isA equality accepts exactly the 2D and 3D polyline classes, while any subclass of the
  // lightweight class counts as lightweight; other entities give 0.
  if (classe == AcDb2dPolyline::desc() || classe == AcDb3dPolyline::desc()) {
    isPolyline = 1;
    lightweight = 0;
  } else if (entite->isKindOf(AcDbPolyline::desc())) {
    isPolyline = 1;
    lightweight = 1;
  }
  entite->close();
  // A failed vertex load leaves the polyline unmarked and empty.
  if (isPolyline && !chargerSommets()) {
    isPolyline = 0;
    count = 0;
  }
  return isPolyline;
}

int CSelectedPolyline::openFrom(const CSelectedEntity& entity) { return open(entity.ename); }

int CSelectedPolyline::selectPolyline(const char* prompt) {
  if (!select(prompt)) return 0;
  return open(ename);
}

int CSelectedPolyline::getVertex(int i, AcGePoint3d& p) const {
  if (!isPolyline || i < 0 || i >= count) return 0;
  p.set(vertices[i].x, vertices[i].y, vertices[i].z);
  return 1;
}

int CSelectedPolyline::getBulge(int i, double& bulge) const {
  if (!isPolyline || i < 0 || i >= count) return 0;
  bulge = vertices[i].bulge;
  return 1;
}

int CSelectedPolyline::getVertexEname(int i, ads_name name) const {
  if (!isPolyline || i < 0 || i >= count) return 0;
  if (vertices[i].ename[0] == 0 && vertices[i].ename[1] == 0) return 0;
  name[0] = vertices[i].ename[0];
  name[1] = vertices[i].ename[1];
  return 1;
}

int CSelectedPolyline::isPointInside(const double point[2]) const {
  return pointDansPolygone(point[0], point[1], count,
                           [&](int i) -> const sommetPolyligne& { return vertices[i]; })
             ? 1
             : 0;
}

void CSelectedPolyline::orientByX() {
  if (!isPolyline || count < 2) return;
  if (vertices[0].x <= vertices[count - 1].x) return;
  // Segment i (vertex i to i + 1) becomes segment count - 2 - i, run backwards. On a closed
  // polyline the closing segment (last to first) stays the closing one.
  const int segments = closed ? count : count - 1;
  // Bulges are gathered before the swap because they are indexed by the old vertex order.
  std::vector<double> bulges(static_cast<size_t>(count), 0.0);
  for (int i = 0; i < segments; ++i) {
    // For an open A, B, C, segment 0 (A to B) becomes segment 1 (B to A) with its bulge negated,
    // and segment 1 becomes segment 0; when closed, segment 2 maps to (3 - 2 - 2 + 3) % 3 = 2, so
    // the closing segment stays last.
    const int inverse = closed ? (count - 2 - i + count) % count : count - 2 - i;
    bulges[static_cast<size_t>(inverse)] = -vertices[i].bulge;
  }
  for (int i = 0, j = count - 1; i < j; ++i, --j) std::swap(vertices[i], vertices[j]);
  for (int i = 0; i < count; ++i) vertices[i].bulge = bulges[static_cast<size_t>(i)];
}

int CSelectedPolyline::isXIncreasing() const {
  // Through the last pair as well (see the header): a line that steps back at its end is no
  // function of x.
  for (int i = 0; i + 1 < count; ++i)
    if (vertices[i].x - vertices[i + 1].x > 1e-6) return 0;
  return 1;
}

CSelectedLine::~CSelectedLine() {
  isLine = 0;
  entity.freeData();
}

// The entity list is read only to copy the two end points and is then freed, so no list outlives
// the call; an entity that is not a LINE gives 0.
int CSelectedLine::readLine(const ads_name name) {
  entity.setEname(name);
  isLine = 0;
  if (!entity.entGet()) return 0;
  const resbuf* type = entity.findCode(0);
  if (type != nullptr && std::strcmp(type->resval.rstring, "LINE") == 0) {
    const resbuf* debut = entity.findCode(10);
    const resbuf* fin = entity.findCode(11);
    if (debut != nullptr && fin != nullptr) {
      std::memcpy(start, debut->resval.rpoint, sizeof start);
      std::memcpy(end, fin->resval.rpoint, sizeof end);
      isLine = 1;
    }
  }
  entity.freeData();
  return isLine;
}

int CSelectedLine::pick(const char* prompt) {
  if (!entity.select(prompt)) return 0;
  return readLine(entity.ename);
}

int CSelectedLine::readFromSelection(const CSelectedEntity& selection) { return readLine(selection.ename); }
