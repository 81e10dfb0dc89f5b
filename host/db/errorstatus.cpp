// Names of the status codes.
#include "db/errorstatus.h"

// Each listed status code maps to its enumerator's own name as text. A code outside the list
// leaves the switch and gets "eUnknown", so the result is never null.
const char* acadErrorStatusText(Acad::ErrorStatus es) {
  switch (es) {
// ZR_ES(eOk) expands to `case Acad::eOk: return "eOk";`. Stringizing keeps each text spelled
// exactly as its enumerator, so a renamed enumerator renames its text, and the macro is undefined
// right after the list.
#define ZR_ES(name) case Acad::name: return #name;
    ZR_ES(eOk) ZR_ES(eNotImplementedYet) ZR_ES(eNotApplicable) ZR_ES(eInvalidInput)
    ZR_ES(eAmbiguousInput) ZR_ES(eAmbiguousOutput) ZR_ES(eOutOfMemory) ZR_ES(eBufferTooSmall)
    ZR_ES(eInvalidOpenState) ZR_ES(eEntityInInactiveLayout) ZR_ES(eDuplicateKey) ZR_ES(eKeyNotFound)
    ZR_ES(eNullObjectId) ZR_ES(eNullEntityPointer) ZR_ES(eNullObjectPointer) ZR_ES(eInvalidIndex)
    ZR_ES(eBadDxfSequence) ZR_ES(eEndOfFile) ZR_ES(eEndOfObject) ZR_ES(eInvalidDxfCode)
    ZR_ES(eNotInDatabase) ZR_ES(eAlreadyInDb) ZR_ES(eWrongDatabase) ZR_ES(eWasErased)
    ZR_ES(eWasNotErased) ZR_ES(eWasOpenForRead) ZR_ES(eWasOpenForWrite) ZR_ES(eWasOpenForNotify)
    ZR_ES(eWasNotifying) ZR_ES(eNotOpenForRead) ZR_ES(eNotOpenForWrite) ZR_ES(eWasNotOpenForWrite)
    ZR_ES(eAtMaxReaders) ZR_ES(eNotThatKindOfClass) ZR_ES(eWrongObjectType) ZR_ES(eRegappIdNotFound)
    ZR_ES(eDegenerateGeometry) ZR_ES(eInvalidExtents) ZR_ES(eNotOnCurve) ZR_ES(eInvalidKey)
    ZR_ES(eInvalidSymbolTableName) ZR_ES(eInvalidResBuf) ZR_ES(eXdataSizeExceeded)
    ZR_ES(eFileNotFound) ZR_ES(eFileAccessErr) ZR_ES(eBadDwgFile) ZR_ES(eSelfReference)
    ZR_ES(eNoDatabase) ZR_ES(eNothingToUndo) ZR_ES(eCannotBeErasedByCaller) ZR_ES(eObjectToBeDeleted)
    ZR_ES(eNotAllowedForThisProxy) ZR_ES(eInvalidInsertionPoint) ZR_ES(eGeneralModelingFailure)
    ZR_ES(eOutOfRange)
#undef ZR_ES
  }
  return "eUnknown";
}
