// Whole-file reading, safe replacement of drawing files and the .dwg name rule.
#include "compat/filechecksinternal.h"
#include "dxf/dxffile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "compat/filechecks.h"
#include "core/syserror.h"

namespace zr::dxf {
std::string fileErrorMessage(const char* what, const std::string& path) {
  std::string m = what;
  m += " « " + path + " » : ";
  m += zr::systemErrorText(errno);
  return m;
}

namespace {

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int openDrawingFile(const std::string& path, struct stat& st, std::string& message) {
  // A regular file only: a named pipe is refused, never waited on.
  const int fd = zr::openForReading(path, &message);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0) {
    message = fileErrorMessage("impossible d'ouvrir le fichier", path);
    ::close(fd);
    return -1;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxDxfFileBytes) {
    message = "fichier « " + path + " » trop grand";
    ::close(fd);
    return -1;
  }
  return fd;
}

namespace {

// Direct writes go by whole blocks of this size, from memory aligned on it.
constexpr size_t kBlock = 4096;
// The pieces handed to the writing thread.
constexpr size_t kPiece = size_t(8) << 20;

struct FreeBytes {
  void operator()(char* p) const { std::free(p); }
};
using AlignedBytes = std::unique_ptr<char, FreeBytes>;

AlignedBytes alignedBytes(size_t n) {
  void* p = nullptr;
  return AlignedBytes(::posix_memalign(&p, kBlock, n) == 0 ? static_cast<char*>(p) : nullptr);
}

bool setDirect(int fd, bool on) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ::fcntl(fd, F_SETFL, on ? (flags | O_DIRECT) : (flags & ~O_DIRECT)) == 0;
}

}  // namespace

// The buffer being filled, the one the thread writes, and the thread.
struct DirectWriting {
  AlignedBytes filling, writing;
  size_t used = 0;  // bytes of `filling`
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  size_t pending = 0;  // bytes of `writing` the thread has still to write
  bool stop = false;
  int error = 0;  // errno of the thread's failure
};

SafeFileWriter::SafeFileWriter() = default;

SafeFileWriter::~SafeFileWriter() { stopThread(); }

bool SafeFileWriter::open(const std::string& path, std::string& message) {
  stream_ = nullptr;
  file_ = std::make_unique<ReplacementFile>(path);
  target_ = file_->target();
  stream_ = file_->open();
  if (stream_ == nullptr) {
    message = file_->message();
    file_.reset();
    return false;
  }
  // Past the page cache when the file system allows it; else through the stream.
  const int fd = file_->descriptor();
  auto io = std::make_unique<DirectWriting>();
  // Each with room past the piece for bytes written in place (they begin the next piece).
  io->filling = alignedBytes(kPiece + kInPlaceRoom);
  io->writing = alignedBytes(kPiece + kInPlaceRoom);
  if (io->filling != nullptr && io->writing != nullptr && setDirect(fd, true)) {
    direct_ = true;
    io_ = std::move(io);
  }
  return true;
}

void SafeFileWriter::keepBackupAs(const std::string& backupPath) {
  if (file_ != nullptr) file_->keepPreviousAs(backupPath);
}

bool SafeFileWriter::writeOut(const char* data, size_t size) {
  const int fd = file_->descriptor();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EINVAL && direct_) {
      // Direct writes refused (by the file system, or a piece left unaligned by a short
      // write): the rest through the page cache.
      if (!setDirect(fd, false)) return false;
      direct_ = false;
      continue;
    }
    if (n == 0) errno = ENOSPC;
    return false;
  }
  return true;
}

bool SafeFileWriter::fail(int errnum, std::string& message) {
  stopThread();
  errno = errnum != 0 ? errnum : EIO;
  file_->noteWriteFailure();
  message = file_->message();
  io_.reset();
  file_.reset();
  stream_ = nullptr;
  return false;
}

void SafeFileWriter::stopThread() {
  if (io_ == nullptr || !io_->thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(io_->mutex);
    io_->stop = true;
  }
  io_->changed.notify_all();
  io_->thread.join();
}

bool SafeFileWriter::waitForThread(std::string& message) {
  DirectWriting& io = *io_;
  int errnum = 0;
  {
    std::unique_lock<std::mutex> lock(io.mutex);
    io.changed.wait(lock, [&io] { return io.pending == 0; });
    errnum = io.error;
  }
  return errnum == 0 || fail(errnum, message);
}

bool SafeFileWriter::handOver(std::string& message) {
  if (!waitForThread(message)) return false;
  DirectWriting& io = *io_;
  std::swap(io.filling, io.writing);
  const size_t size = std::min(io.used, kPiece);
  // Bytes written in place past the piece begin the next one (the thread only reads the piece).
  io.used -= size;
  if (io.used > 0) std::memcpy(io.filling.get(), io.writing.get() + size, io.used);
  if (!io.thread.joinable()) {
    try {
      io.thread = std::thread([this, &io] {
        std::unique_lock<std::mutex> lock(io.mutex);
        for (;;) {
          io.changed.wait(lock, [&io] { return io.pending != 0 || io.stop; });
          if (io.pending == 0) return;
          const size_t n = io.pending;
          lock.unlock();
          const bool ok = writeOut(io.writing.get(), n);
          const int errnum = ok ? 0 : (errno != 0 ? errno : EIO);
          lock.lock();
          io.error = errnum;
          io.pending = 0;
          io.changed.notify_all();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the pieces are written here.
    }
  }
  if (!io.thread.joinable()) return writeOut(io.writing.get(), size) || fail(errno, message);
  {
    std::lock_guard<std::mutex> lock(io.mutex);
    io.pending = size;
  }
  io.changed.notify_all();
  return true;
}

bool SafeFileWriter::write(std::string_view bytes, std::string& message) {
  if (stream_ == nullptr) {
    message = "fichier non ouvert";
    return false;
  }
  if (io_ != nullptr) {
    DirectWriting& io = *io_;
    while (!bytes.empty()) {
      const size_t n = std::min(bytes.size(), kPiece - io.used);
      std::memcpy(io.filling.get() + io.used, bytes.data(), n);
      io.used += n;
      bytes.remove_prefix(n);
      if (io.used == kPiece && !handOver(message)) return false;
    }
    return true;
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    file_->noteWriteFailure();
    message = file_->message();
    file_.reset();
    stream_ = nullptr;
    return false;
  }
  return true;
}

char* SafeFileWriter::room(size_t& available) {
  if (io_ == nullptr || stream_ == nullptr) return nullptr;
  available = kPiece + kInPlaceRoom - io_->used;
  return io_->filling.get() + io_->used;
}

bool SafeFileWriter::advance(size_t n, std::string& message) {
  if (io_ == nullptr || stream_ == nullptr) {
    message = "fichier non ouvert";
    return false;
  }
  if (n > kPiece + kInPlaceRoom - io_->used) {
    message = "écriture hors du tampon du fichier";
    return false;
  }
  io_->used += n;
  return io_->used < kPiece || handOver(message);
}

bool SafeFileWriter::commit(std::string& message) {
  if (stream_ == nullptr) {
    message = "fichier non ouvert";
    return false;
  }
  if (io_ != nullptr) {
    if (!waitForThread(message)) return false;
    stopThread();
    // The whole blocks of the rest directly, its last bytes through the page cache.
    const DirectWriting& io = *io_;
    const size_t whole = io.used / kBlock * kBlock;
    if (!writeOut(io.filling.get(), whole)) return fail(errno, message);
    if (io.used > whole) {
      if (direct_ && !setDirect(file_->descriptor(), false)) return fail(errno, message);
      direct_ = false;
      if (!writeOut(io.filling.get() + whole, io.used - whole)) return fail(errno, message);
    }
    io_.reset();
  }
  stream_ = nullptr;
  const bool ok = file_->commit();
  if (!ok) message = file_->message();
  warning_ = file_->warning();
  file_.reset();
  return ok;
}

std::string dxfPathFor(const std::string& path) {
  if (path.size() < 4) return path;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (ext != ".dwg") return path;
  std::string stem = path.substr(0, path.size() - 4);
  std::string lower = stem + ".dxf";
  if (fileExists(lower)) return lower;
  std::string upper = stem + ".DXF";
  if (fileExists(upper)) return upper;
  return lower;
}


std::string backupPathFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".bak";
  return path.substr(0, dot) + ".bak";
}

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace zr::dxf
