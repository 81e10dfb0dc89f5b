// Xrecords: a chain of DXF groups stored in a dictionary (a plug-in's data in the drawing).
#pragma once

#include "db/dbmain.h"

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  ~AcDbXrecord() override;

  // A copy of the data (the caller frees it with acutRelRb); null when empty.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the data with a copy of the chain (not consumed). Codes 5, 100, 102 and -1..-5
  // and codes outside 1..1071 are refused with eInvalidResBuf, leaving the data unchanged.
  // Object references (330-369, 390-399, 480, 481) hold entity names.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  bool isXlateReferences() const { return xlate_; }
  void setXlateReferences(bool translate) { xlate_ = translate; }
  // Group 280 (duplicate record cloning), kept as read.
  int mergeStyle() const { return mergeStyle_; }
  // Refused (eInvalidInput) outside 16 bits, as the file holds it.
  Acad::ErrorStatus setMergeStyle(int s) {
    if (s < -32768 || s > 32767) return Acad::eInvalidInput;
    mergeStyle_ = s;
    return Acad::eOk;
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  resbuf* data_ = nullptr;
  bool xlate_ = false;
  int mergeStyle_ = 1;
};
