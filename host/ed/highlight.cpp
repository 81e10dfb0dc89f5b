// Highlighting of database entities, shown in the current document's view as acedRedraw's
// modes 3 and 4 show it.
#include "db/acdb.h"
#include "ed/graphics.h"

namespace {

Acad::ErrorStatus redrawMode(const AcDbEntity* entity, int mode) {
  ads_name name;
  if (entity->objectId().isNull()) return Acad::eNotInDatabase;
  if (acdbGetAdsName(name, entity->objectId()) != Acad::eOk) return Acad::eNotInDatabase;
  return acedRedraw(name, mode) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::highlight() const { return redrawMode(this, 3); }
Acad::ErrorStatus AcDbEntity::unhighlight() const { return redrawMode(this, 4); }
