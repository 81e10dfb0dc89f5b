// Low-level file calls on POSIX descriptors.
#include "compat/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "compat/filechecks.h"
#include "compat/paths.h"

int _open(const char* path, int flags, int mode) {
  if (!path) { errno = EINVAL; return -1; }
  const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
  std::string local = writing ? zr::hostWritePath(path) : zr::hostPath(path);
  // A file is read only when it is a regular one (never waiting on a named pipe).
  if (!writing) return zr::openForReading(local);
  if (!zr::writeRefusal(local).empty()) {
    errno = EACCES;  // the installed files are only read, and no link leads a write elsewhere
    return -1;
  }
  mode_t perms = 0;
  if (mode & _S_IREAD) perms |= 0444;
  if (mode & _S_IWRITE) perms |= 0220;
  perms &= 0644;
  int fd;
  do {
    fd = ::open(local.c_str(), flags | O_CLOEXEC, perms);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int _read(int fd, void* buffer, unsigned count) {
  ssize_t n;
  do {
    n = ::read(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

int _write(int fd, const void* buffer, unsigned count) {
  ssize_t n;
  do {
    n = ::write(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

long _lseek(int fd, long offset, int origin) { return static_cast<long>(::lseek(fd, offset, origin)); }

long _tell(int fd) { return static_cast<long>(::lseek(fd, 0, SEEK_CUR)); }

int _close(int fd) { return ::close(fd); }
