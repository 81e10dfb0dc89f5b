// The result-buffer filer.
#include "db/dbfiniteinternal.h"
#include "db/rbfiler.h"

#include <string>

#include "db/dbfinite.h"

namespace zr::db {

ResbufFiler::~ResbufFiler() { acutRelRb(head_); }

Acad::ErrorStatus ResbufFiler::readItem(resbuf* item) {
  if (next_ == nullptr) {
    last_ = nullptr;
    return Acad::eEndOfFile;
  }
  // What a caller gives (entity lists) is checked; snapshots and copies come from the database,
  // kept 2D points with their NaN z marker included.
  if (type_ == kResBufFiler && !itemIsFinite(*next_)) {
    setError(Acad::eInvalidInput, "valeur numérique non finie (groupe " + std::to_string(next_->restype) + ")");
    return Acad::eInvalidInput;
  }
  *item = *next_;
  item->rbnext = nullptr;
  last_ = next_;
  next_ = next_->rbnext;
  return Acad::eOk;
}

Acad::ErrorStatus ResbufFiler::pushBackItem() {
  if (last_ == nullptr) return Acad::eInvalidInput;
  next_ = last_;
  last_ = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus ResbufFiler::writeResBuf(const resbuf& item) {
  resbuf* copy = acutCopyRb(&item);
  if (copy == nullptr) {
    setError(Acad::eOutOfMemory, "mémoire épuisée");
    return Acad::eOutOfMemory;
  }
  if (tail_ == nullptr) head_ = copy;
  else tail_->rbnext = copy;
  tail_ = copy;
  return Acad::eOk;
}

resbuf* ResbufFiler::takeChain() {
  resbuf* chain = head_;
  head_ = tail_ = nullptr;
  return chain;
}

}  // namespace zr::db
