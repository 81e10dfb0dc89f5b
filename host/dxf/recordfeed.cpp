// Large records filed as their tags are read.
#include "dxf/recordfeed.h"

#include <algorithm>

#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

size_t batchTags = size_t(1) << 16;

}  // namespace

size_t recordBatchTags() { return batchTags; }

// Kept at least 1: with a limit of 0, readMore reads nothing and returns false, so every record
// would end after its head.
void setRecordBatchTags(size_t tags) { batchTags = std::max<size_t>(tags, 1); }

void RecordFeed::begin(const std::vector<Tag>& head, const TagReader::Mark& start) {
  watch_.reset();
  handle_ = 0;
  noteHandle(head, 1);
  // The head's code 0 at index 0 is skipped; a head that already calls for a repair stops the feed
  // before any batch.
  needsWhole_ = !watch_.clean(head, 1);
  batchStart_ = start;
}

bool RecordFeed::more(std::vector<Tag>& tags) {
  if (needsWhole_) return false;
  // The tags of the batch before the last one are done with.
  tags_.release(batchStart_);
  batchStart_ = tags_.mark();
  const size_t from = tags.size();
  if (!tags_.readMore(tags, batchTags)) {
    // At the record's end, a repair is due only if reading did not fail and the watch finds one
    // due there.
    needsWhole_ = !tags_.failed() && !watch_.cleanAtEnd();
    return false;
  }
  if (!watch_.clean(tags, from)) {
    needsWhole_ = true;
    // The batch that calls for a repair is dropped from `tags`, which keeps only batches the watch
    // passed.
    tags.resize(from);
    return false;
  }
  noteHandle(tags, from);
  return true;
}

void RecordFeed::drain() {
  std::vector<Tag> rest;
  while (more(rest)) rest.clear();
}

void RecordFeed::noteHandle(const std::vector<Tag>& tags, size_t from) {
  // Stops at the first handle found, so later batches never replace it.
  for (size_t i = from; i < tags.size() && handle_ == 0; ++i)
    if ((tags[i].code == 5 || tags[i].code == 105) && tags[i].kind == TagKind::Handle) handle_ = tags[i].handle;
}

}  // namespace zr::dxf
