// The undo log's records: what an object was on the other side of a step (before it while the
// step can be undone, after it while it can be redone).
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
  // The step's number (its recording serial), by which a state set aside finds its step again.
  uint64_t id = 0;
  // Deques: a command that creates millions of objects appends without moving what it holds.
  // The objects the step changed: their state from before it while the step is in the undo log,
  // from after it once undone (the state redo puts back).
  std::deque<ZrUndoRecord> records;
  // The objects created in the step, erased again by its undo (in any order: no record of
  // `records` is of an object created in the step), as runs of consecutive keys: objects are
  // made in key order, most one after the other (a terrain mesh's millions of parts are one run).
  struct Run {
    int64_t firstKey = 0;
    int64_t count = 0;
  };
  std::deque<Run> created;
  // Once undone: those of `created` the step left in the drawing, which redo brings back (an
  // object created and erased in the step stays erased), as runs too.
  std::deque<Run> revived;
  // Appends a key to runs, extending the last run when the key follows it.
  static void addKey(std::deque<Run>& runs, int64_t key) {
    if (!runs.empty() && runs.back().firstKey + runs.back().count == key)
      ++runs.back().count;
    else
      runs.push_back({key, 1});
  }
  // Applications' states from before the step (AcDbDatabase::addUndoData), by name, in the order
  // given (several from one application: one per call that changed it), and the notes, which
  // stay with the step whichever side it is on.
  std::vector<std::pair<std::string, resbuf*>> data;
  // Once undone: each application's state from after the step, handed back (handBackData).
  std::vector<std::pair<std::string, resbuf*>> redoData;
  // States of the step set aside for their applications and not taken yet: the step is not
  // empty while one waits.
  size_t awaiting = 0;
  // What the step holds, roughly: its records, its nodes and the bytes of their texts and chunks.
  size_t bytes = 0;
  // The step outgrew the log's bound while it was made (or, undone, while its state from after
  // was kept): it holds nothing and cannot be taken back (or redone), nor can any step before it
  // (or after it).
  bool beyondBound = false;
  bool empty() const {
    return !beyondBound && awaiting == 0 && records.empty() && created.empty() && data.empty() && redoData.empty();
  }
  void releaseRecords() {
    for (ZrUndoRecord& r : records) {
      acutRelRb(r.fields);
      acutRelRb(r.xdata);
    }
    records.clear();
  }
  ~ZrUndoStep() {
    releaseRecords();
    for (auto& [application, state] : data) acutRelRb(state);
    for (auto& [application, state] : redoData) acutRelRb(state);
  }
};
