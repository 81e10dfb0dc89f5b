// Drawing files read a piece at a time.
#include "dxf/dxfinput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dxf/dxffile.h"

namespace zr::dxf {
namespace {

// The memory is asked for in huge pages, as first touching millions of small pages costs more
// than reading the file; it is given back in whole ones.
constexpr size_t kHugePage = size_t(2) << 20;

size_t pageSize() {
  static const size_t size = [] {
    const long p = ::sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<size_t>(p) : size_t(4096);
  }();
  return size;
}

}  // namespace

DxfInput::DxfInput(size_t piece, size_t giveBack) : piece_(std::max<size_t>(piece, 1)), giveBack_(giveBack) {}

DxfInput::~DxfInput() {
  if (map_ != nullptr) ::munmap(map_, mapped_);
  if (fd_ >= 0) ::close(fd_);
}

bool DxfInput::open(const std::string& path, std::string& message) {
  path_ = path;
  struct stat st {};
  fd_ = openDrawingFile(path, st, message);
  if (fd_ < 0) return false;
  size_ = st.st_size;
  modified_ = st.st_mtim;
  reserved_ = static_cast<size_t>(st.st_size);
  if (reserved_ > 0) {
    // Reserved, not used: pages take memory only once read into.
    mapped_ = reserved_ + kHugePage;
    void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
      mapped_ = 0;
      message = "mémoire insuffisante pour lire « " + path + " »";
      return false;
    }
    map_ = static_cast<char*>(p);
    // The file's offsets at huge page boundaries fall on them.
    const uintptr_t at = reinterpret_cast<uintptr_t>(map_);
    base_ = map_ + ((kHugePage - at % kHugePage) % kHugePage);
    ::madvise(base_, reserved_, MADV_HUGEPAGE);  // a hint: refused, small pages serve
  }
  if (!more() && !error_.empty()) {
    message = error_;
    return false;
  }
  return true;
}

bool DxfInput::readAt(size_t from, size_t to, size_t& done) {
  done = from;
  while (done < to) {
    const ssize_t n = ::pread(fd_, base_ + done, to - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = fileErrorMessage("erreur de lecture du fichier", path_);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DxfInput::more() {
  if (!error_.empty() || loaded_ >= reserved_) return false;
  size_t done = 0;
  if (!readAt(loaded_, std::min(reserved_, loaded_ + piece_), done)) return false;
  // A file that shrank while being read ends where it now ends.
  const bool grew = done > loaded_;
  loaded_ = done;
  return grew;
}

void DxfInput::release(size_t offset) {
  offset = std::min(offset, loaded_);
  // Given back in large steps: each step is one call to the system.
  if (offset < released_ + giveBack_) return;
  const size_t step = giveBack_ >= kHugePage ? kHugePage : pageSize();
  const size_t end = offset / step * step;
  if (end <= released_) return;
  // The pages read as zeros from now on; restore() reads them again.
  if (::madvise(base_ + released_, end - released_, MADV_DONTNEED) == 0) released_ = end;
}

bool DxfInput::restore(size_t offset) {
  if (offset >= released_) return true;
  const size_t from = offset / pageSize() * pageSize();
  // Bytes read again must be those read the first time.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || st.st_size != size_ || st.st_mtim.tv_sec != modified_.tv_sec ||
      st.st_mtim.tv_nsec != modified_.tv_nsec) {
    error_ = "le fichier « " + path_ + " » a changé pendant sa lecture";
    return false;
  }
  size_t done = 0;
  if (!readAt(from, released_, done)) return false;
  if (done < released_) {
    error_ = "le fichier « " + path_ + " » a changé pendant sa lecture";
    return false;
  }
  released_ = from;
  return true;
}

}  // namespace zr::dxf
