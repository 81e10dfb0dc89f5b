// Runs of tags formatted by several threads, each into memory of its own, and put in their
// order: the bytes are those one thread formatting the runs in turn writes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "dxf/tagwriter.h"

namespace zr::dxf {

struct OrderedRuns {
  size_t count = 0;
  // Formats run r into `tags` (over memory of its own); false with `error` set.
  std::function<bool(size_t r, TagWriter& tags, std::string& error)> format;
  // Formats run r straight into the destination (the calling thread does, for the run due next).
  std::function<bool(size_t r)> direct;
  // Puts the bytes `format` gave run r after those of the runs before; `allFinite` false when
  // a non-finite number was met (written as 0). False when the destination failed.
  std::function<bool(std::string_view bytes, bool allFinite)> put;
  // Run r failed with `error`, all runs before it put: reports it; false.
  std::function<bool(size_t r, const std::string& error)> failed;
};

// What a save says when memory runs short.
extern const std::string kNoMemoryToWrite;

// The threads a save formats with unless set: one per processor the program may use, at most
// four (formatting runs ahead of the thread that puts them in the file: more threads only wait
// for it, and cost processor time while they do).
unsigned writerThreads();
void setWriterThreads(unsigned threads);

// Formats and puts every run in order, the calling thread taking part. False at the first run
// in order that failed (after `failed`) or that the destination refused. With fewer than two
// threads or runs, every run is formatted by `direct`.
bool formatInOrder(const OrderedRuns& runs);

}  // namespace zr::dxf
