// The undo log's records: what an object was before its first change in a step.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/resbuf.h"
#include "db/dbdatabase.h"

struct ZrUndoRecord {
  AcDbStub* stub = nullptr;
  AcRxClass* cls = nullptr;
  resbuf* fields = nullptr;
  resbuf* xdata = nullptr;
  AcDbObjectId extDict, owner;
  bool erased = false;
};

struct ZrUndoStep {
  // Deques: a command that creates millions of objects appends without moving what it holds.
  std::deque<ZrUndoRecord> records;
  // The objects created in the step, erased again by its undo (in any order: no record of
  // `records` is of an object created in the step), as runs of consecutive keys: objects are
  // made in key order, most one after the other (a terrain mesh's millions of parts are one run).
  struct Run {
    int64_t firstKey = 0;
    int64_t count = 0;
  };
  std::deque<Run> created;
  // Applications' states from before the step (AcDbDatabase::addUndoData), by name.
  std::vector<std::pair<std::string, resbuf*>> data;
  // What the step holds, roughly: its records, its nodes and the bytes of their texts and chunks.
  size_t bytes = 0;
  // The step outgrew the log's bound while it was made: it holds nothing and cannot be taken
  // back, nor can any step before it.
  bool beyondBound = false;
  bool empty() const { return !beyondBound && records.empty() && created.empty() && data.empty(); }
  ~ZrUndoStep() {
    for (ZrUndoRecord& r : records) {
      acutRelRb(r.fields);
      acutRelRb(r.xdata);
    }
    for (auto& [application, state] : data) acutRelRb(state);
  }
};

