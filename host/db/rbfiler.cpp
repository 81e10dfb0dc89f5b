// The result-buffer filer.
#include "db/rbfiler.h"

namespace zr::db {

ResbufFiler::~ResbufFiler() { acutRelRb(head_); }

Acad::ErrorStatus ResbufFiler::readItem(resbuf* item) {
  if (next_ == nullptr) {
    last_ = nullptr;
    return Acad::eEndOfFile;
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
