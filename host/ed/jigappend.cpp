// AcEdJig::append: the dragged entity joins the drawing (kept apart from the drag protocol,
// which needs no database).
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/jig.h"

AcDbObjectId AcEdJig::append() {
  AcDbEntity* ent = entity();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (ent == nullptr || db == nullptr) return AcDbObjectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  space->close();
  if (es != Acad::eOk) return AcDbObjectId();
  ent->close();
  return id;
}
