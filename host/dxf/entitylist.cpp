// Entities formatted by several threads, written in order.
#include "dxf/entitylist.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "dxf/dxfdocument.h"
#include "dxf/orderedruns.h"

namespace zr::dxf {
namespace {

// A run ends once it holds this many objects (an entity and each of its vertices, faces or
// attributes count one) or this many entities: about a megabyte of tags.
constexpr size_t kDefaultRunObjects = 8192;
size_t runObjects = kDefaultRunObjects;
constexpr size_t kRunEntities = 256;

// Consecutive entities of the list, the first and the last possibly in part (a mesh of
// sixty thousand vertices spans several runs).
struct Run {
  size_t first = 0, firstPart = 0;      // where it begins
  size_t last = 0, endPart = SIZE_MAX;  // the last entity, and the part it ends before
};

// The runs of a list: each entity opened once to count its parts.
std::vector<Run> runsOf(const std::vector<AcDbObjectId>& ids) {
  std::vector<Run> runs;
  ClassFactsCache classes;
  size_t objects = 0, entities = 0;
  Run run;
  for (size_t i = 0; i < ids.size(); ++i) {
    size_t parts = 1;
    {
      ReadGuard guard(ids[i]);
      if (guard.get() != nullptr) parts = entityParts(classes, guard.get());
    }
    for (size_t p = 0; p < parts;) {
      if (objects >= runObjects || entities >= kRunEntities) {
        run.last = p == 0 ? i - 1 : i;
        run.endPart = p == 0 ? SIZE_MAX : p;
        runs.push_back(run);
        run = Run{i, p, 0, SIZE_MAX};
        objects = entities = 0;
      }
      const size_t taken = std::min(parts - p, runObjects - objects);
      p += taken;
      objects += taken;
    }
    ++entities;
  }
  if (!ids.empty()) {
    run.last = ids.size() - 1;
    run.endPart = SIZE_MAX;
    runs.push_back(run);
  }
  return runs;
}

bool writeRun(const std::vector<AcDbObjectId>& ids, const Run& run, ObjectWriter& out) {
  for (size_t i = run.first; i <= run.last; ++i) {
    const size_t from = i == run.first ? run.firstPart : 0;
    const size_t to = i == run.last ? run.endPart : SIZE_MAX;
    if (!out.writeEntityParts(ids[i], from, to)) return false;
  }
  return true;
}

}  // namespace

void setEntityRuns(size_t objects, unsigned threads) {
  runObjects = objects > 0 ? objects : kDefaultRunObjects;
  setWriterThreads(threads);
}

bool writeEntityList(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, ObjectWriter& out) {
  std::vector<Run> runs;
  if (writerThreads() > 1 && ids.size() > 1) runs = runsOf(ids);
  if (runs.size() < 2) {
    for (const AcDbObjectId& id : ids)
      if (!out.writeEntity(id)) return false;
    return true;
  }
  OrderedRuns ordered;
  ordered.count = runs.size();
  ordered.format = [&](size_t r, TagWriter& tags, std::string& error) {
    ObjectWriter objects(db, tags, kNoMemoryToWrite);
    if (writeRun(ids, runs[r], objects)) return true;
    error = objects.error();
    return false;
  };
  ordered.direct = [&](size_t r) { return writeRun(ids, runs[r], out); };
  ordered.put = [&](std::string_view bytes, bool allFinite) {
    out.tags().raw(bytes, allFinite);
    return out.flush();
  };
  ordered.failed = [&](size_t, const std::string& error) { return out.fail(error); };
  return formatInOrder(ordered);
}

}  // namespace zr::dxf
