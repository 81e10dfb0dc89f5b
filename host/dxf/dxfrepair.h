// Repairs of the quirks of other programs' files, done on each group of tags before it is read
// as an object: subclass markers of old files, handles and references written as names, odd
// binary chunks, extended data of applications that cannot exist. Each repair is reported.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/tagreader.h"

namespace zr::dxf {

// Where a group stands, for the repairs that depend on it.
enum class GroupPlace { Entity, TableRecord, Object, Other };

struct RepairContext {
  // The table a record belongs to ("LAYER", "DIMSTYLE" ...), for records.
  std::string_view table;
  // The handle of the text style of a name (a dimension style naming its style), 0 if none; for
  // a style read without a handle (it has none yet), its key, with `objectKey` set.
  std::function<uint64_t(std::string_view name, bool& objectKey)> textStyleHandle;
  // Reports a repair at a place of the file.
  std::function<void(size_t place, const std::string& what)> warn;
  // Reports a group of an entity found out of its subclass part while its own part holds
  // another value of that code: `kept` stays, `dropped` is left out.
  std::function<void(const Tag& kept, const Tag& dropped)> conflict;
};

// Repairs `group` (group[0] is its type tag) in place. Tags added point at static text.
void repairGroup(std::vector<Tag>& group, GroupPlace place, const RepairContext& context);

// Watches the tags of an object read a batch at a time (a record too large to hold whole) for
// anything repairGroup would change in an object: such an object is read whole instead.
class RepairWatch {
 public:
  void reset() {
    pendingPoint_ = 0;
    pastHead_ = false;
    inXData_ = false;
    openGroup_.clear();
  }
  // False when one of tags[from..] asks for a repair.
  bool clean(const std::vector<Tag>& tags, size_t from);
  // False when the group ended on a point without its y, or in an application group.
  bool cleanAtEnd() const { return pendingPoint_ == 0 && openGroup_.empty(); }

 private:
  int pendingPoint_ = 0;  // the x code of a point whose y must come next
  bool pastHead_ = false;  // a subclass marker came: application groups are data from there
  bool inXData_ = false;   // the extended data began (1001)
  std::string openGroup_;  // the application group open in the head ("{NAME"), if any
};

// True when an application name can be registered (not empty, no forbidden character).
bool isValidApplicationName(std::string_view name);

}  // namespace zr::dxf
