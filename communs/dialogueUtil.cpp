// Text styles in a combo box and texts on the clipboard.
#include "dialogueUtil.h"

#include <cstring>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "ui/commdlg.h"
#include "ui/controls.h"

int fillTextStyleCombo(CComboBox* combo) {
  if (!combo) return 0;
  combo->ResetContent();
  combo->SetDroppedWidth(100);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return 1;
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return 1;
  AcDbObjectId current = db->textstyle();
  for (AcDbObjectId id : table->recordIds()) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    int index = combo->AddString(rec->name());
    if (id == current) combo->SetCurSel(index);
    rec->close();
  }
  table->close();
  return 1;
}

void copyTextToClipboard(const CString& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  size_t n = static_cast<size_t>(text.GetLength()) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, n);
  if (block) {
    if (void* p = GlobalLock(block)) {
      std::memcpy(p, text.GetString(), n);
      GlobalUnlock(block);
      if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}
