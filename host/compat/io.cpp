// Low-level file calls on POSIX descriptors, some of them through a buffer of the process.
#include "compat/filechecksinternal.h"
#include "compat/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "compat/filechecks.h"
#include "compat/iointernal.h"
#include "compat/paths.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// One buffered descriptor. The bytes held are either read ahead (the file's bytes from `start`)
// or written and not yet sent (to go to the file at `start`); `position` is the descriptor's
// position as its user sees it, `system` the system's position (-1 when unknown).
//
//   reading:  start            position        start + held          (system = start + held)
//             |<---- held, read ahead ---------->|
//   writing:  start                       start + held = position     (sent at start)
//             |<---- held, pending ------------->|
struct Buffer {
  std::unique_ptr<char[]> bytes{new char[kBufferSize]};
  long long start = 0;
  size_t held = 0;
  long long position = 0;
  long long system = -1;
  bool writing = false;
  bool readOnly = false;
};

std::mutex& lock() {
  static std::mutex m;
  return m;
}

// Buffers by descriptor.
std::vector<std::unique_ptr<Buffer>>& buffers() {
  static std::vector<std::unique_ptr<Buffer>> all;
  return all;
}

Buffer* find(int fd) {
  auto& all = buffers();
  return fd >= 0 && static_cast<size_t>(fd) < all.size() ? all[static_cast<size_t>(fd)].get() : nullptr;
}

void forget(int fd) {
  if (find(fd) != nullptr) buffers()[static_cast<size_t>(fd)].reset();
}

// Buffers the descriptor from its present position; one that cannot seek (a pipe, a terminal)
// stays as it is: what it holds could not be given back.
void attach(int fd, bool readOnly) {
  forget(fd);
  const off_t here = ::lseek(fd, 0, SEEK_CUR);
  if (here < 0) return;
  auto& all = buffers();
  if (static_cast<size_t>(fd) >= all.size()) all.resize(static_cast<size_t>(fd) + 1);
  auto b = std::make_unique<Buffer>();
  b->position = b->start = b->system = here;
  b->readOnly = readOnly;
  all[static_cast<size_t>(fd)] = std::move(b);
}

ssize_t systemRead(int fd, void* to, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, to, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

// The whole of n bytes, or false (errno set).
bool systemWriteAll(int fd, const char* from, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, from, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    from += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool moveSystem(int fd, Buffer& b, long long to) {
  if (b.system == to) return true;
  if (::lseek(fd, static_cast<off_t>(to), SEEK_SET) < 0) {
    b.system = -1;
    return false;
  }
  b.system = to;
  return true;
}

// Sends what is written and pending; the buffer then holds nothing. False (errno set) when it
// could not be written: the pending bytes are dropped.
bool send(int fd, Buffer& b) {
  if (!b.writing) return true;
  const size_t n = b.held;
  b.writing = false;
  b.held = 0;
  b.start = b.position;
  if (n == 0) return true;
  if (!moveSystem(fd, b, b.position - static_cast<long long>(n)) || !systemWriteAll(fd, b.bytes.get(), n)) {
    b.system = -1;
    return false;
  }
  b.system = b.position;
  return true;
}

int bufferedRead(int fd, Buffer& b, char* to, size_t n) {
  if (!send(fd, b)) return -1;
  size_t copied = 0;
  while (copied < n) {
    const long long end = b.start + static_cast<long long>(b.held);
    if (b.position >= b.start && b.position < end) {
      const size_t k = std::min(n - copied, static_cast<size_t>(end - b.position));
      std::memcpy(to + copied, b.bytes.get() + (b.position - b.start), k);
      b.position += static_cast<long long>(k);
      copied += k;
      continue;
    }
    if (!moveSystem(fd, b, b.position)) return copied > 0 ? static_cast<int>(copied) : -1;
    const size_t rest = n - copied;
    if (rest >= kBufferSize) {
      // A large block goes straight to its destination.
      const ssize_t r = systemRead(fd, to + copied, rest);
      if (r < 0) return copied > 0 ? static_cast<int>(copied) : -1;
      b.system += r;
      b.position += r;
      b.start = b.position;
      b.held = 0;
      copied += static_cast<size_t>(r);
      break;
    }
    const ssize_t r = systemRead(fd, b.bytes.get(), kBufferSize);
    if (r < 0) return copied > 0 ? static_cast<int>(copied) : -1;
    b.start = b.position;
    b.held = static_cast<size_t>(r);
    b.system += r;
    if (r == 0) break;  // end of the file
  }
  return static_cast<int>(copied);
}

int bufferedWrite(int fd, Buffer& b, const char* from, size_t n) {
  if (b.readOnly) {
    errno = EBADF;
    return -1;
  }
  if (!b.writing) {
    // What was read ahead is given up: the writing starts at the user's position.
    b.writing = true;
    b.start = b.position;
    b.held = 0;
  }
  if (b.held + n > kBufferSize && !send(fd, b)) return -1;
  if (n >= kBufferSize) {
    if (!moveSystem(fd, b, b.position) || !systemWriteAll(fd, from, n)) {
      b.system = -1;
      return -1;
    }
    b.position += static_cast<long long>(n);
    b.system = b.position;
    b.start = b.position;
    return static_cast<int>(n);
  }
  b.writing = true;
  std::memcpy(b.bytes.get() + b.held, from, n);
  b.held += n;
  b.position += static_cast<long long>(n);
  return static_cast<int>(n);
}

long bufferedSeek(int fd, Buffer& b, long offset, int origin) {
  if (!send(fd, b)) return -1;
  long long to;
  switch (origin) {
    case SEEK_SET: to = offset; break;
    case SEEK_CUR: to = b.position + offset; break;
    case SEEK_END: {
      struct stat st {};
      if (::fstat(fd, &st) != 0) return -1;
      to = static_cast<long long>(st.st_size) + offset;
      break;
    }
    default: errno = EINVAL; return -1;
  }
  if (to < 0) {
    errno = EINVAL;
    return -1;
  }
  // What was read ahead stays: a move back within it costs no system call.
  b.position = to;
  return static_cast<long>(to);
}

}  // namespace

int _open(const char* path, int flags, int mode) {
  if (!path) { errno = EINVAL; return -1; }
  const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
  std::string local = writing ? zr::hostWritePath(path) : zr::hostPath(path);
  int fd;
  if (!writing) {
    // A file is read only when it is a regular one (never waiting on a named pipe).
    fd = zr::openForReading(local);
  } else {
    if (!zr::writeRefusal(local).empty()) {
      errno = EACCES;  // the installed files are only read, and no link leads a write elsewhere
      return -1;
    }
    mode_t perms = 0;
    if (mode & _S_IREAD) perms |= 0444;
    if (mode & _S_IWRITE) perms |= 0220;
    perms &= 0644;
    do {
      fd = ::open(local.c_str(), flags | O_CLOEXEC, perms);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd >= 0) {
    const std::lock_guard<std::mutex> guard(lock());
    // A number given again: whatever a former descriptor of that number held is gone.
    if (writing) forget(fd);
    else attach(fd, /*readOnly=*/true);
  }
  return fd;
}

int _read(int fd, void* buffer, unsigned count) {
  {
    const std::lock_guard<std::mutex> guard(lock());
    if (Buffer* b = find(fd)) return bufferedRead(fd, *b, static_cast<char*>(buffer), count);
  }
  return static_cast<int>(systemRead(fd, buffer, count));
}

int _write(int fd, const void* buffer, unsigned count) {
  {
    const std::lock_guard<std::mutex> guard(lock());
    if (Buffer* b = find(fd)) return bufferedWrite(fd, *b, static_cast<const char*>(buffer), count);
  }
  ssize_t n;
  do {
    n = ::write(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

long _lseek(int fd, long offset, int origin) {
  {
    const std::lock_guard<std::mutex> guard(lock());
    if (Buffer* b = find(fd)) return bufferedSeek(fd, *b, offset, origin);
  }
  return static_cast<long>(::lseek(fd, offset, origin));
}

long _tell(int fd) {
  {
    const std::lock_guard<std::mutex> guard(lock());
    if (Buffer* b = find(fd)) return static_cast<long>(b->position);
  }
  return static_cast<long>(::lseek(fd, 0, SEEK_CUR));
}

int _close(int fd) {
  bool sent = true;
  int sendErrno = 0;
  {
    const std::lock_guard<std::mutex> guard(lock());
    if (Buffer* b = find(fd)) {
      sent = send(fd, *b);
      sendErrno = errno;
      forget(fd);
    }
  }
  const int closed = ::close(fd);
  if (!sent) {
    errno = sendErrno;
    return -1;
  }
  return closed;
}

int zrBufferDescriptor(int fd) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  const std::lock_guard<std::mutex> guard(lock());
  attach(fd, /*readOnly=*/false);
  return 0;
}

int zrFlushDescriptor(int fd) {
  const std::lock_guard<std::mutex> guard(lock());
  Buffer* b = find(fd);
  return b == nullptr || send(fd, *b) ? 0 : -1;
}

namespace zr {

bool forgetBufferedDescriptor(int fd, bool write) {
  const std::lock_guard<std::mutex> guard(lock());
  Buffer* b = find(fd);
  if (b == nullptr) return true;
  const bool sent = !write || send(fd, *b);
  const int sendErrno = errno;
  forget(fd);
  errno = sendErrno;
  return sent;
}

}  // namespace zr
