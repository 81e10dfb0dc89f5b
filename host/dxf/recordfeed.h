// The tags of a large record (XRECORD) past its first ones, read from the file as the record
// files them, a batch at a time: a record of millions of groups never stands as one group of
// tags. A record in which repairGroup would change something is read whole instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dxf/dxffilefiler.h"
#include "dxf/dxfrepair.h"
#include "dxf/tagreader.h"

namespace zr::dxf {

// Records longer than this many tags are filed as they are read, this many at a time
// (setRecordBatchTags, dxfdocument.h).
size_t recordBatchTags();

class RecordFeed : public TagFeed {
 public:
  explicit RecordFeed(TagReader& tags) : tags_(tags) {}

  // A new pass over the record, whose first tags are `head`, read from `start` (the record's
  // start in the file).
  void begin(const std::vector<Tag>& head, const TagReader::Mark& start);
  // Appends the next batch; none once a tag asks for a repair (needsWhole).
  bool more(std::vector<Tag>& tags) override;
  // Reads what the record left unread, looking at it as the rest.
  void drain();
  // A repair is due in the record: it must be read whole.
  bool needsWhole() const { return needsWhole_; }
  // The first handle of the record (5 or 105), 0 if none.
  uint64_t handle() const { return handle_; }

 private:
  void noteHandle(const std::vector<Tag>& tags, size_t from);

  TagReader& tags_;
  RepairWatch watch_;
  TagReader::Mark batchStart_;
  uint64_t handle_ = 0;
  bool needsWhole_ = false;
};

}  // namespace zr::dxf
