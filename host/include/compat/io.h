// The run-time library's low-level file calls (_open, _read, _write, _lseek, _tell, _close) on
// POSIX descriptors. Paths given in the Windows form are mapped first (compat/paths.h); files are
// always binary here, so _O_BINARY and _O_TEXT change nothing.
//
// Buffered descriptors: records of many small values (a tag byte, then 4 or 8 bytes) would cost
// one system call each. A descriptor _open opens for reading only, or one a writer hands to
// zrBufferDescriptor, goes through a buffer of 64 KiB kept by these calls: reads take the file
// 64 KiB at a time, writes go out when the buffer is full, and _lseek and _tell move within what
// is held without a system call. What the calls return is what they would return unbuffered,
// but that a failed write is reported by the call that sends the buffer out (a _write, _read,
// _lseek, zrFlushDescriptor or _close), errno saying why. Such a descriptor is used only through
// these calls until _close.
#pragma once

#include <fcntl.h>
#include <cstdint>

constexpr int _O_RDONLY = O_RDONLY;
constexpr int _O_WRONLY = O_WRONLY;
constexpr int _O_RDWR = O_RDWR;
constexpr int _O_APPEND = O_APPEND;
constexpr int _O_CREAT = O_CREAT;
constexpr int _O_TRUNC = O_TRUNC;
constexpr int _O_EXCL = O_EXCL;
constexpr int _O_BINARY = 0;
constexpr int _O_TEXT = 0;
constexpr int _S_IREAD = 0400;
constexpr int _S_IWRITE = 0200;

// Opens a file; `mode` (_S_IREAD | _S_IWRITE) only matters with _O_CREAT and gives the usual
// rw-r--r-- style permissions. -1 on failure, errno set.
int _open(const char* path, int flags, int mode = _S_IREAD | _S_IWRITE);
// Reads/writes up to `count` bytes; the count transferred, or -1 on failure.
int _read(int fd, void* buffer, unsigned count);
int _write(int fd, const void* buffer, unsigned count);
// Moves the position (SEEK_SET, SEEK_CUR, SEEK_END); the new position or -1.
long _lseek(int fd, long offset, int origin);
// The current position or -1.
long _tell(int fd);
// Writes what is pending on a buffered descriptor; -1 (errno set) when it cannot be written.
int _close(int fd);

// This host's own: the descriptor (open for writing, a file's) goes through a buffer from now
// on. 0; -1 for a negative descriptor.
int zrBufferDescriptor(int fd);
