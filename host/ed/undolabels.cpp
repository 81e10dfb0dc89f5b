// The names of undo steps, by drawing, and how many steps each UNDO took back.
#include "ed/undolabels.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "db/dbdatabase.h"

namespace zr::ed {

namespace {

struct names {
  // (the number the step bears in the log, forgotten steps counted, its name), oldest first; the
  // steps undone that redo() can bring back bear the numbers after the log's last.
  std::vector<std::pair<size_t, std::string>> labels;
  // How many steps each UNDO took back, the earliest first: the last UNDO's are the next to redo.
  std::vector<size_t> undone;
};

std::map<const AcDbDatabase*, names>& all() {
  static std::map<const AcDbDatabase*, names> byDrawing;
  return byDrawing;
}

// The steps the UNDOs took back, counted.
size_t undoneCount(const names& n) { return std::accumulate(n.undone.begin(), n.undone.end(), size_t(0)); }

// Drops the names of steps the log no longer holds, nor redo() brings back, and the UNDOs whose
// steps redo() no longer holds (those undone earliest go first, as the undone steps are dropped).
names& current(const AcDbDatabase* db) {
  names& n = all()[db];
  const size_t last = db->undoStepNumber() + db->redoStepCount();
  while (!n.labels.empty() && n.labels.back().first > last) n.labels.pop_back();
  for (size_t counted = undoneCount(n); counted > db->redoStepCount();) {
    const size_t drop = std::min(counted - db->redoStepCount(), n.undone.front());
    counted -= drop;
    if ((n.undone.front() -= drop) == 0) n.undone.erase(n.undone.begin());
  }
  return n;
}

}  // namespace

void noteUndoStep(const AcDbDatabase* db, const std::string& label) {
  if (db == nullptr) return;
  auto& list = current(db).labels;
  const size_t steps = db->undoStepNumber();
  if (steps == 0) return;
  // A step taken back, then another made in its place: the new one takes its number.
  while (!list.empty() && list.back().first >= steps) list.pop_back();
  list.emplace_back(steps, label);
}

std::string lastUndoLabel(const AcDbDatabase* db) {
  if (db == nullptr) return {};
  const auto& list = current(db).labels;
  const size_t steps = db->undoStepNumber();
  for (auto it = list.rbegin(); it != list.rend() && it->first >= steps; ++it)
    if (it->first == steps) return it->second;
  return {};
}

void noteUndone(const AcDbDatabase* db, bool firstOfUndo) {
  if (db == nullptr) return;
  names& n = all()[db];
  if (firstOfUndo || n.undone.empty())
    n.undone.push_back(1);
  else
    ++n.undone.back();
  current(db);
}

size_t stepsToRedo(const AcDbDatabase* db) {
  if (db == nullptr) return 0;
  const names& n = current(db);
  const size_t counted = undoneCount(n);
  if (counted < db->redoStepCount()) return db->redoStepCount() - counted;
  return n.undone.empty() ? 0 : n.undone.back();
}

void noteRedone(const AcDbDatabase* db) {
  if (db == nullptr) return;
  names& n = all()[db];
  // The step came from the last UNDO unless steps undone otherwise lay above its.
  if (!n.undone.empty() && undoneCount(n) > db->redoStepCount() && --n.undone.back() == 0) n.undone.pop_back();
  current(db);
}

std::string nextRedoLabel(const AcDbDatabase* db) {
  if (db == nullptr || db->redoStepCount() == 0) return {};
  const auto& list = current(db).labels;
  const size_t next = db->undoStepNumber() + 1;
  for (auto it = list.rbegin(); it != list.rend() && it->first >= next; ++it)
    if (it->first == next) return it->second;
  return {};
}

void forgetUndoLabels(const AcDbDatabase* db) { all().erase(db); }

}  // namespace zr::ed
