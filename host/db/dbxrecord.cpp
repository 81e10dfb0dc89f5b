// Xrecords.
#include "db/dbxrecord.h"

#include "db/dbinternal.h"

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")

namespace {
// After the xrecord's subclass marker every group is data, control strings (102) included: only
// the groups that would name the object or start a subclass are refused.
bool isDataCode(int code) {
  if (code < 1 || code > 1071) return false;
  return code != 5 && code != 100 && code != 105;
}
}  // namespace

AcDbXrecord::~AcDbXrecord() { acutRelRb(data_); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (chain == nullptr) return Acad::eInvalidInput;
  *chain = nullptr;
  if (data_ == nullptr) return Acad::eOk;
  *chain = acutCopyChain(data_);
  return *chain != nullptr ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext) {
    if (!isDataCode(rb->restype)) return Acad::eInvalidResBuf;
    if (acutRbValueKind(rb->restype) == RbValueKind::None) return Acad::eInvalidResBuf;
  }
  resbuf* copy = acutCopyChain(&chain);
  if (copy == nullptr) return Acad::eOutOfMemory;
  acutRelRb(data_);
  data_ = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbXrecord");
  filer->writeInt16(280, int16_t(mergeStyle_));
  if (filer->filerType() == AcDbDxfFiler::kUndoFiler) filer->writeBool(290, xlate_);
  for (const resbuf* rb = data_; rb != nullptr; rb = rb->rbnext) {
    es = filer->writeResBuf(*rb);
    if (es != Acad::eOk) return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  filer->atSubclassData("AcDbXrecord");
  acutRelRb(data_);
  data_ = nullptr;
  resbuf* tail = nullptr;
  bool first = true;
  resbuf item{};
  // Every group after the marker is data, extended data excepted; the first 280 is the
  // cloning flag (and, in snapshots, 290 the translate flag).
  while ((es = filer->readItem(&item)) == Acad::eOk) {
    if (item.restype >= 1000 || item.restype == -3 || item.restype == 100) {
      filer->pushBackItem();
      break;
    }
    if (first && item.restype == 280) {
      mergeStyle_ = item.resval.rint;
      first = false;
      if (filer->filerType() == AcDbDxfFiler::kUndoFiler && filer->readItem(&item) == Acad::eOk) {
        if (item.restype == 290) xlate_ = item.resval.rint != 0;
        else filer->pushBackItem();
      }
      continue;
    }
    first = false;
    resbuf* copy = acutCopyRb(&item);
    if (copy == nullptr) return Acad::eOutOfMemory;
    if (tail == nullptr) data_ = copy;
    else tail->rbnext = copy;
    tail = copy;
  }
  return es == Acad::eEndOfFile || es == Acad::eOk ? Acad::eOk : es;
}
