// Runs formatted by several threads, put in order.
#include "dxf/orderedruns.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace zr::dxf {

const std::string kNoMemoryToWrite = "mémoire insuffisante pour écrire le dessin";

namespace {

unsigned threadsWanted = 0;  // 0: one per processor, at most kMostThreads
constexpr unsigned kMostThreads = 4;
// Runs taken (being formatted, or formatted and waiting) ahead of the one being put, per
// thread: bounds the memory held, a run's tags each.
constexpr size_t kAheadPerThread = 1;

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
  size_t capacity() const { return capacity_; }
  bool refill(char* end, size_t need, char*& begin, char*& limit) override {
    if (end != nullptr) used_ = static_cast<size_t>(end - data_.get());
    if (capacity_ - used_ < need) {
      const size_t capacity = std::max({used_ + need, capacity_ + capacity_ / 2, size_t(512) << 10});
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

// The memory of runs kept from one save to the next, at most kKeptBytes of it. Taken from the
// heap by the formatting threads, it would go, once freed, to arenas of their own, where the next
// save's threads do not find it in one piece: the program's memory grew by about a megabyte a save
// (20 saves of a 115 MB drawing: 54 MB to 76 MB). Kept, it is taken again and nothing grows.
class KeptSinks {
 public:
  static constexpr size_t kKeptBytes = size_t(64) << 20;
  std::unique_ptr<MemorySink> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sinks_.empty()) return nullptr;
    std::unique_ptr<MemorySink> sink = std::move(sinks_.back());
    sinks_.pop_back();
    bytes_ -= sink->capacity();
    return sink;
  }
  void give(std::unique_ptr<MemorySink> sink) {
    if (sink == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes_ + sink->capacity() > kKeptBytes) return;
    bytes_ += sink->capacity();
    sinks_.push_back(std::move(sink));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<MemorySink>> sinks_;
  size_t bytes_ = 0;
};

KeptSinks& keptSinks() {
  static KeptSinks kept;
  return kept;
}

class Formatter {
 public:
  Formatter(const OrderedRuns& runs, unsigned threads)
      : runs_(runs), results_(runs.count), ahead_(kAheadPerThread * threads) {}
  ~Formatter() {
    stopWorkers();
    for (auto& sink : spare_) keptSinks().give(std::move(sink));
    for (Result& result : results_) keptSinks().give(std::move(result.tags));
  }
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  // Starts up to `workers` threads; false when none could be had.
  bool start(unsigned workers);
  bool run();

 private:
  struct Result {
    std::unique_ptr<MemorySink> tags;
    std::string error;
    bool allFinite = true;
    bool done = false;
  };

  void work();
  // Formats run `r` into memory and stores the result (the lock held on entry and exit).
  void format(size_t r, std::unique_lock<std::mutex>& lock);
  // Takes the next run when it may be formatted now (the lock held); false when none.
  bool take(size_t& r) {
    if (stop_ || next_ >= runs_.count || next_ >= put_ + ahead_) return false;
    r = next_++;
    return true;
  }
  void stopWorkers();

  const OrderedRuns& runs_;
  std::vector<Result> results_;
  const size_t ahead_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable workerWakes_, putterWakes_;
  size_t next_ = 0;  // the first run no thread took
  size_t put_ = 0;   // runs put
  bool stop_ = false;
  std::vector<std::unique_ptr<MemorySink>> spare_;
};

bool Formatter::start(unsigned workers) {
  for (unsigned i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // the threads started are enough
    }
  }
  return !workers_.empty();
}

void Formatter::stopWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  workerWakes_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void Formatter::format(size_t r, std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<MemorySink> sink;
  if (!spare_.empty()) {
    sink = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  if (sink == nullptr) sink = keptSinks().take();
  std::string error;
  bool allFinite = true;
  try {
    if (sink == nullptr) sink = std::make_unique<MemorySink>();
    sink->reset();
    TagWriter tags(*sink);
    bool ok = runs_.format(r, tags, error) && tags.finish();
    if (!ok && error.empty()) error = kNoMemoryToWrite;
    allFinite = tags.allFinite();
  } catch (const std::bad_alloc&) {
    error = kNoMemoryToWrite;
  }
  lock.lock();
  Result& result = results_[r];
  result.tags = std::move(sink);
  result.error = std::move(error);
  result.allFinite = allFinite;
  result.done = true;
}

void Formatter::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    bool got = false;
    size_t r = 0;
    workerWakes_.wait(lock, [&] {
      got = take(r);
      return got || stop_ || next_ >= runs_.count;
    });
    if (!got) return;
    format(r, lock);
    putterWakes_.notify_one();
  }
}

bool Formatter::run() {
  for (size_t r = 0; r < runs_.count; ++r) {
    std::unique_lock<std::mutex> lock(mutex_);
    // While the run due is not ready, this thread formats the next ones too; the run due
    // itself, when no thread has it, goes straight to the destination.
    bool direct = false;
    while (!results_[r].done) {
      size_t mine = 0;
      if (take(mine)) {
        if (mine == r) {
          direct = true;
          break;
        }
        format(mine, lock);
        continue;
      }
      putterWakes_.wait(lock, [&] { return results_[r].done; });
    }
    Result result;
    if (!direct) result = std::move(results_[r]);
    lock.unlock();
    if (direct) {
      if (!runs_.direct(r)) return false;
    } else {
      if (!result.error.empty()) return runs_.failed(r, result.error);
      if (!runs_.put(result.tags->bytes(), result.allFinite)) return false;
    }
    lock.lock();
    if (result.tags != nullptr) spare_.push_back(std::move(result.tags));
    ++put_;
    lock.unlock();
    // One more run may be taken: one worker is woken for it, not all of them.
    workerWakes_.notify_one();
  }
  return true;
}

}  // namespace

unsigned writerThreads() { return threadsWanted != 0 ? threadsWanted : std::min(processors(), kMostThreads); }

void setWriterThreads(unsigned threads) { threadsWanted = threads; }

bool formatInOrder(const OrderedRuns& runs) {
  const unsigned threads = writerThreads();
  if (threads > 1 && runs.count > 1) {
    // This thread formats too: one worker fewer than the threads, and no more than the runs.
    const unsigned workers = static_cast<unsigned>(std::min<size_t>(threads - 1, runs.count - 1));
    Formatter formatter(runs, workers + 1);
    if (formatter.start(workers)) return formatter.run();
  }
  for (size_t r = 0; r < runs.count; ++r)
    if (!runs.direct(r)) return false;
  return true;
}

}  // namespace zr::dxf
