// The undo log's records: what an object was before its first change in a step.
#pragma once

#include <deque>

#include "core/resbuf.h"
#include "db/dbdatabase.h"

struct ZrUndoRecord {
  AcDbStub* stub = nullptr;
  bool created = false;
  AcRxClass* cls = nullptr;
  resbuf* fields = nullptr;
  resbuf* xdata = nullptr;
  AcDbObjectId extDict, owner;
  bool erased = false;
};

struct ZrUndoStep {
  // A deque: a command that creates millions of objects appends without moving what it holds.
  std::deque<ZrUndoRecord> records;
  ~ZrUndoStep() {
    for (ZrUndoRecord& r : records) {
      acutRelRb(r.fields);
      acutRelRb(r.xdata);
    }
  }
};

