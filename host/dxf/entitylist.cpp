// Entities formatted by several threads, written in order.
#include "dxf/entitylist.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

// A run ends once it holds this many objects (an entity and each of its vertices, faces or
// attributes count one) or this many entities: a few megabytes of tags.
size_t runObjects = 16384;
constexpr size_t kRunEntities = 256;
// Threads wanted (0: one per processor the program may use).
unsigned threadsWanted = 0;
// Runs formatted ahead of the one being written, per thread: bounds the memory held.
constexpr size_t kAheadPerThread = 1;

const std::string kNoMemory = "mémoire insuffisante pour écrire le dessin";

unsigned processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

// Memory a run's tags are formatted into, kept from one run to the next.
class MemorySink : public TagSink {
 public:
  void reset() { used_ = 0; }
  std::string_view bytes() const { return {data_.get(), used_}; }
  bool refill(char* end, size_t need, char*& begin, char*& limit) override {
    if (end != nullptr) used_ = static_cast<size_t>(end - data_.get());
    if (capacity_ - used_ < need) {
      const size_t capacity = std::max({used_ + need, 2 * capacity_, size_t(1) << 20});
      std::unique_ptr<char[]> grown(new (std::nothrow) char[capacity]);
      if (grown == nullptr) return false;
      if (used_ > 0) std::memcpy(grown.get(), data_.get(), used_);
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    begin = data_.get() + used_;
    limit = data_.get() + capacity_;
    return true;
  }

 private:
  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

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

class ParallelWriter {
 public:
  ParallelWriter(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, std::vector<Run> runs, unsigned threads)
      : db_(db), ids_(ids), runs_(std::move(runs)), results_(runs_.size()), ahead_(kAheadPerThread * threads) {}
  ~ParallelWriter() { stopWorkers(); }
  ParallelWriter(const ParallelWriter&) = delete;
  ParallelWriter& operator=(const ParallelWriter&) = delete;

  // Starts up to `workers` threads; false when none could be had.
  bool start(unsigned workers);
  bool run(ObjectWriter& out);

 private:
  struct Result {
    std::unique_ptr<MemorySink> tags;
    std::string error;
    bool done = false;
  };

  void work();
  // Formats run `r` into memory; the result is stored for the writing thread.
  void format(size_t r, std::unique_lock<std::mutex>& lock);
  // Takes the next run when it may be formatted now (the lock held); false when none.
  bool take(size_t& r) {
    if (stop_ || next_ >= runs_.size() || next_ >= written_ + ahead_) return false;
    r = next_++;
    return true;
  }
  void stopWorkers();

  AcDbDatabase* db_;
  const std::vector<AcDbObjectId>& ids_;
  const std::vector<Run> runs_;
  std::vector<Result> results_;
  const size_t ahead_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable workerWakes_, writerWakes_;
  size_t next_ = 0;     // the first run no thread took
  size_t written_ = 0;  // runs written to the file
  bool stop_ = false;
  std::vector<std::unique_ptr<MemorySink>> spare_;
};

bool ParallelWriter::start(unsigned workers) {
  for (unsigned i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // the threads started are enough
    }
  }
  return !workers_.empty();
}

void ParallelWriter::stopWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  workerWakes_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void ParallelWriter::format(size_t r, std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<MemorySink> sink;
  if (!spare_.empty()) {
    sink = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  std::string error;
  try {
    if (sink == nullptr) sink = std::make_unique<MemorySink>();
    sink->reset();
    TagWriter tags(*sink);
    ObjectWriter objects(db_, tags, kNoMemory);
    bool ok = writeRun(ids_, runs_[r], objects);
    if (ok && !tags.finish()) ok = objects.flush();
    if (!ok) error = objects.error().empty() ? kNoMemory : objects.error();
  } catch (const std::bad_alloc&) {
    error = kNoMemory;
  }
  lock.lock();
  results_[r].tags = std::move(sink);
  results_[r].error = std::move(error);
  results_[r].done = true;
}

void ParallelWriter::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    bool got = false;
    size_t r = 0;
    workerWakes_.wait(lock, [&] {
      got = take(r);
      return got || stop_ || next_ >= runs_.size();
    });
    if (!got) return;
    format(r, lock);
    writerWakes_.notify_one();
  }
}

bool ParallelWriter::run(ObjectWriter& out) {
  for (size_t r = 0; r < runs_.size(); ++r) {
    std::unique_lock<std::mutex> lock(mutex_);
    // While the run to write is not ready, this thread formats the next ones too; the run to
    // write itself, when no thread has it, goes straight to the file.
    while (!results_[r].done) {
      size_t mine = 0;
      if (take(mine)) {
        if (mine == r) {
          lock.unlock();
          if (!writeRun(ids_, runs_[r], out)) return false;
          lock.lock();
          results_[r].done = true;
          break;
        }
        format(mine, lock);
        continue;
      }
      writerWakes_.wait(lock, [&] { return results_[r].done; });
    }
    Result result = std::move(results_[r]);
    results_[r].done = true;
    lock.unlock();
    if (!result.error.empty()) return out.fail(result.error);
    if (result.tags != nullptr) {
      out.tags().raw(result.tags->bytes());
      if (!out.flush()) return false;
    }
    lock.lock();
    if (result.tags != nullptr) spare_.push_back(std::move(result.tags));
    ++written_;
    lock.unlock();
    workerWakes_.notify_all();
  }
  return true;
}

}  // namespace

void setEntityRuns(size_t objects, unsigned threads) {
  runObjects = std::max<size_t>(objects, 1);
  threadsWanted = threads;
}

bool writeEntityList(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, ObjectWriter& out) {
  const unsigned threads = threadsWanted != 0 ? threadsWanted : processors();
  std::vector<Run> runs;
  if (threads > 1 && ids.size() > 1) runs = runsOf(ids);
  if (runs.size() < 2) {
    for (const AcDbObjectId& id : ids)
      if (!out.writeEntity(id)) return false;
    return true;
  }
  ParallelWriter writer(db, ids, std::move(runs), threads);
  // This thread formats too: one worker fewer than the processors.
  if (!writer.start(threads - 1)) {
    for (const AcDbObjectId& id : ids)
      if (!out.writeEntity(id)) return false;
    return true;
  }
  return writer.run(out);
}

}  // namespace zr::dxf
