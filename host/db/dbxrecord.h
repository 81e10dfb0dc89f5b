// Xrecords: a chain of DXF groups stored in a dictionary (a plug-in's data in the drawing).
#pragma once

#include "db/dbmain.h"

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  ~AcDbXrecord() override;

  // A copy of the data (the caller frees it with acutRelRb); null when empty.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the data with a copy of the chain (not consumed). Codes 5, 100, 105 and -1..-5
  // and codes outside 1..1071 are refused with eInvalidResBuf, leaving the data unchanged;
  // control strings (102 "{" ... 102 "}") are data like any other group.
  // Object references (330-369, 390-399, 480, 481) hold entity names.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  bool isXlateReferences() const { return xlate_; }
  void setXlateReferences(bool translate) { xlate_ = translate; }
  // Group 280 (duplicate record cloning), kept as read.
  int mergeStyle() const { return mergeStyle_; }
  void setMergeStyle(int s) { mergeStyle_ = s; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  resbuf* data_ = nullptr;
  bool xlate_ = false;
  int mergeStyle_ = 1;
};
