// Helpers of the terrain plug-in's tests on the host: those that need no drawing
// (outils_modeles.h), the module's data left as found, and the entities of a drawing.
#pragma once

#include <string>
#include <vector>

#include "CResbuf.h"
#include "db/acdb.h"
#include "outils_modeles.h"
#include "tins_test.h"

// Leaves the module's data as a test found it: reactor detached, every data set freed, no
// current objects, nothing noted about drawings.
void libererDonneesModule();

// The entities of a class in the model space of a drawing.
template <typename T>
std::vector<AcDbObjectId> entitesDe(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* espace = nullptr;
  if (acdbOpenObject(espace, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  espace->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbObjectPointer<T> e(id, AcDb::kForRead);
    if (e.openStatus() == Acad::eOk) ids.push_back(id);
  }
  delete it;
  espace->close();
  return ids;
}
