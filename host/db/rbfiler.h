// A filer over result-buffer chains: entity lists (acdbEntGet/EntMod/EntMake), undo snapshots
// and copies between databases.
#pragma once

#include "core/resbuf.h"
#include "db/dxffiler.h"

namespace zr::db {

class ResbufFiler : public AcDbDxfFiler {
 public:
  // For writing: the chain grows as items come. For reading: `input` is walked, not owned.
  ResbufFiler(FilerType type, AcDbDatabase* db, const resbuf* input = nullptr)
      : type_(type), db_(db), next_(input) {}
  ~ResbufFiler() override;
  ResbufFiler(const ResbufFiler&) = delete;
  ResbufFiler& operator=(const ResbufFiler&) = delete;

  FilerType filerType() const override { return type_; }
  AcDbDatabase* database() const override { return db_; }
  Acad::ErrorStatus readItem(resbuf* item) override;
  Acad::ErrorStatus pushBackItem() override;
  bool atEOF() override { return next_ == nullptr; }
  Acad::ErrorStatus writeResBuf(const resbuf& item) override;

  // The chain written so far; the caller owns it afterwards.
  resbuf* takeChain();

 private:
  FilerType type_;
  AcDbDatabase* db_;
  const resbuf* next_ = nullptr;
  const resbuf* last_ = nullptr;
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

}  // namespace zr::db
