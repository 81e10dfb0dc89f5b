// The names of undo steps, by drawing.
#include "ed/undolabels.h"

#include <map>
#include <utility>
#include <vector>

#include "db/dbdatabase.h"

namespace zr::ed {

namespace {

// Per drawing: (the number the step bears in the log, forgotten steps counted, its name), oldest
// first.
std::map<const AcDbDatabase*, std::vector<std::pair<size_t, std::string>>>& labels() {
  static std::map<const AcDbDatabase*, std::vector<std::pair<size_t, std::string>>> all;
  return all;
}

// Drops the names of steps the log no longer holds.
std::vector<std::pair<size_t, std::string>>& current(const AcDbDatabase* db) {
  auto& list = labels()[db];
  const size_t steps = db->undoStepNumber();
  while (!list.empty() && list.back().first > steps) list.pop_back();
  return list;
}

}  // namespace

void noteUndoStep(const AcDbDatabase* db, const std::string& label) {
  if (db == nullptr) return;
  auto& list = current(db);
  const size_t steps = db->undoStepNumber();
  if (steps == 0) return;
  // A step taken back, then another made in its place: the new one takes its number.
  while (!list.empty() && list.back().first >= steps) list.pop_back();
  list.emplace_back(steps, label);
}

std::string lastUndoLabel(const AcDbDatabase* db) {
  if (db == nullptr) return {};
  const auto& list = current(db);
  return !list.empty() && list.back().first == db->undoStepNumber() ? list.back().second : std::string();
}

void forgetUndoLabels(const AcDbDatabase* db) { labels().erase(db); }

}  // namespace zr::ed
