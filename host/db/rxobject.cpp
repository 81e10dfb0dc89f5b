// Run-time class registry.
#include "db/rxobject.h"

#include <map>

#include "core/text.h"
#include "db/acdb.h"

namespace {

// A null text reads as empty; as only non-empty DXF names are registered, a null DXF name never
// finds a class.
std::string upper(const char* s) { return zr::text::toUpper(s != nullptr ? s : ""); }

// Each class is filed by its exact name; by its upper-cased DXF name only when it has a DXF name
// and a factory. On a duplicate key, emplace keeps the class registered first.
struct Registry {
  std::map<std::string, AcRxClass*> byName;
  std::map<std::string, AcRxClass*> byDxfName;
};

// A function-local static, so the maps exist before the first class constructor (run from a desc()
// function) adds to them, whatever the order of static initialisation.
Registry& registry() {
  static Registry r;
  return r;
}

// Every class of the database, so that look-ups by name work before any object was made.
void registerAll() {
  // Set before the desc() calls, so a look-up reached from inside one of them returns at once
  // instead of recursing.
  static bool done = false;
  if (done) return;
  done = true;
  // Each desc() builds its class on its first call, and the constructor adds it to the registry;
  // the array only forces those calls.
  AcRxClass* all[] = {
      AcDbObject::desc(), AcDbEntity::desc(), AcDbCurve::desc(), AcDbDictionary::desc(),
      AcDbXrecord::desc(), AcDbGroup::desc(), AcDbSymbolTable::desc(), AcDbSymbolTableRecord::desc(),
      AcDbBlockTable::desc(), AcDbBlockTableRecord::desc(), AcDbLayerTable::desc(),
      AcDbLayerTableRecord::desc(), AcDbTextStyleTable::desc(), AcDbTextStyleTableRecord::desc(),
      AcDbLinetypeTable::desc(), AcDbLinetypeTableRecord::desc(), AcDbRegAppTable::desc(),
      AcDbRegAppTableRecord::desc(), AcDbLine::desc(), AcDbRay::desc(), AcDbXline::desc(),
      AcDbCircle::desc(), AcDbArc::desc(), AcDbPoint::desc(), AcDbText::desc(), AcDbMText::desc(),
      AcDbTrace::desc(), AcDbFace::desc(), AcDbViewport::desc(), AcDbAttributeDefinition::desc(),
      AcDbAttribute::desc(), AcDbBlockReference::desc(), AcDbPolyline::desc(), AcDbVertex::desc(),
      AcDb2dVertex::desc(), AcDb3dPolylineVertex::desc(), AcDbPolygonMeshVertex::desc(),
      AcDbPolyFaceMeshVertex::desc(), AcDbFaceRecord::desc(), AcDb2dPolyline::desc(),
      AcDb3dPolyline::desc(), AcDbPolygonMesh::desc(), AcDbPolyFaceMesh::desc(), AcDbSpline::desc(),
  };
  (void)all;
}

}  // namespace

AcRxClass::AcRxClass(const char* name, const char* dxfName, AcRxClass* parent, Factory factory)
    : name_(name), dxfName_(dxfName != nullptr ? dxfName : ""), parent_(parent), factory_(factory) {
  Registry& r = registry();
  r.byName.emplace(name_, this);
  // Upper-cased so findByDxfName ignores case; a DXF name only ever finds a class that has a
  // factory.
  if (!dxfName_.empty() && factory_ != nullptr) r.byDxfName.emplace(upper(dxfName_.c_str()), this);
}

// Walks the parent chain starting at this class, so a class counts as derived from itself; a null
// `other` gives false.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c != nullptr; c = c->parent_) {
    if (c == other) return true;
  }
  return false;
}

// The name must match exactly, case included.
AcRxClass* AcRxClass::findByName(const char* name) {
  registerAll();
  auto it = registry().byName.find(name != nullptr ? name : "");
  return it == registry().byName.end() ? nullptr : it->second;
}

AcRxClass* AcRxClass::findByDxfName(const char* dxfName) {
  registerAll();
  auto it = registry().byDxfName.find(upper(dxfName));
  return it == registry().byDxfName.end() ? nullptr : it->second;
}

// The root class: no parent, DXF name or factory, so it is found by name only.
AcRxClass* AcRxObject::desc() {
  static AcRxClass cls("AcRxObject", "", nullptr, nullptr);
  return &cls;
}
