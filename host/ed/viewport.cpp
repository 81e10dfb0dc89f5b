// The current viewport entity.
#include "ed/viewport.h"

#include <memory>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/edstate.h"

// Looks through the paper-space block for the viewport whose number is the document's current
// viewport number, and returns the id of the first such viewport, or a null id.
AcDbObjectId acedGetCurViewportObjectId() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const int courant = zr::ed::currentDocState().currentViewport;
  // A null id comes back when there is no working database, tile mode is on, or the current number
  // is 1 or less.
  if (db == nullptr || db->tilemode() || courant <= 1) return AcDbObjectId();
  AcDbBlockTableRecord* papier = nullptr;
  if (acdbOpenObject(papier, db->paperSpaceId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbBlockTableRecordIterator* it = nullptr;
  AcDbObjectId trouve;
  if (papier->newIterator(it) == Acad::eOk) {
    // Owns the iterator, so it is deleted when this block ends.
    std::unique_ptr<AcDbBlockTableRecordIterator> parcours(it);
    for (; !parcours->done() && trouve.isNull(); parcours->step()) {
      AcDbEntity* ent = nullptr;
      if (parcours->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* vue = AcDbViewport::cast(ent); vue != nullptr && vue->number() == courant) trouve = vue->objectId();
      // Every entity opened here is closed, whether or not it was the match.
      ent->close();
    }
  }
  papier->close();
  return trouve;
}

// Has an empty body.
void acedUpdateDisplay() {}
