// The database's file functions and lazy objects as the host's own code installs and reaches them.
#pragma once

#include "db/dbdatabase.h"

namespace zr::db {
// The DXF functions host/dxf installs so that readDwgFile/saveAs work (db cannot link dxf).
using DxfReadFn = Acad::ErrorStatus (*)(const char* path, AcDbDatabase* into, std::string& message);
using DxfWriteFn = Acad::ErrorStatus (*)(const char* path, AcDbDatabase* db, std::string& message);
void setDxfIo(DxfReadFn read, DxfWriteFn write);
// The message of the last readDwgFile/saveAs: why it failed, or, after a reading that
// succeeded, what was skipped or repaired (empty when the whole file was read as it was).
const std::string& lastFileMessage();
// The object of a stub its owner added without making it (AcDbDatabase::zrAddLazyObjects), made
// by the owner's class: a new object, not yet in the database; null when the owner made none.
AcDbObject* makeLazyObject(const AcDbObject& owner, const AcDbStub* stub);
}  // namespace zr::db
