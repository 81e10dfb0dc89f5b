// Files of drawings: reading a whole file into memory, replacing a file safely (temporary
// file in the same folder, flushed to disk, then renamed), and the .dwg to .dxf name rule.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "compat/replacefile.h"
#include "compat/replacefileinternal.h"

namespace zr::dxf {

using zr::ReplacementFile;

// Largest drawing file read.
constexpr size_t kMaxDxfFileBytes = size_t(2) << 30;
// A temporary file of a save left this long without a change belongs to a save that was
// killed: the next save of the same file removes it.
constexpr int kStaleTemporarySeconds = zr::kStaleTemporarySeconds;

// "what « path » : " and the text of the system's last error (errno), for messages about files.
std::string fileErrorMessage(const char* what, const std::string& path);

// Opens the drawing file at `path` for reading: its descriptor (the caller closes it) and its
// status in `st`; -1 with a French message when it cannot be opened, is not a file or is larger
// than kMaxDxfFileBytes.
int openDrawingFile(const std::string& path, struct stat& st, std::string& message);

struct DirectWriting;

// A drawing file written beside its destination and put in place only when complete, through
// the host's one safe replacement (zr::ReplacementFile): until commit() succeeds the destination
// keeps its previous content; a writer dropped without commit() removes its temporary file, and
// so does SIGINT or SIGTERM while it is open when the signal ends the program
// (the signal then goes on as it would have); a program that handles the signal itself
// (zurerev's Ctrl+C) gets it, and the save goes on.
class SafeFileWriter {
 public:
  SafeFileWriter();
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the replacement's temporary file in the folder of the file `path` names; a
  // symbolic link of that folder is followed, so that its target is replaced and the link stays.
  // Refused with a message when `path` names a read-only file, something that is not a file, or
  // a link leading out of its folder. Temporary files of killed saves are removed first.
  bool open(const std::string& path, std::string& message);
  // commit() keeps the file it replaces as `backupPath` (an older one there is replaced); a
  // backup that cannot be kept leaves the save to go on, warning() saying why.
  void keepBackupAs(const std::string& backupPath);
  // Appends bytes; false with a message on failure (disk full ...). The bytes go to the disk
  // past the page cache where the file system allows it (a drawing of hundreds of megabytes is
  // then not copied by the kernel), large pieces written by a thread of the writer while the
  // next are given.
  bool write(std::string_view bytes, std::string& message);
  // Writing in place, without a copy: the free room of the writer's own buffer (at least
  // kInPlaceRoom bytes), `available` its size; null when the writer has none (write() then
  // takes the bytes). advance() says that `n` bytes of that room were filled.
  static constexpr size_t kInPlaceRoom = size_t(64) << 10;
  char* room(size_t& available);
  bool advance(size_t n, std::string& message);
  // Flushes the data to disk, gives the file the mode of the one it replaces (or the usual
  // mode of a new file), renames it over the destination and flushes the folder.
  bool commit(std::string& message);
  // The file replaced: `path` with its symbolic links followed.
  const std::string& target() const { return target_; }
  // What the last commit() did not do beside the save (the backup not kept); empty when nothing.
  const std::string& warning() const { return warning_; }

 private:
  // Writes `size` bytes of `data` at the end of the file (false with errno on failure);
  // direct while the file takes it, through the page cache from the first refusal on.
  bool writeOut(const char* data, size_t size);
  // Hands the full buffer to the writing thread (or writes it when there is none).
  bool handOver(std::string& message);
  // Waits for the thread's piece; false (message set) when its writing failed.
  bool waitForThread(std::string& message);
  bool fail(int errnum, std::string& message);
  void stopThread();

  std::unique_ptr<ReplacementFile> file_;
  std::FILE* stream_ = nullptr;
  std::string target_, warning_;
  bool direct_ = false;                // the descriptor has O_DIRECT
  std::unique_ptr<DirectWriting> io_;  // aligned buffers and the thread
};

// The DXF file to read for a drawing path: a path ending in ".dwg" (any case) names the
// ".dxf" file of the same name beside it ("Biblio/SPOTBLK1.DWG" -> "Biblio/SPOTBLK1.dxf", or
// "Biblio/SPOTBLK1.DXF" when only that exists). Other paths are returned unchanged.
std::string dxfPathFor(const std::string& path);

// The backup name of a drawing: its extension replaced by ".bak" ("plan.dxf" -> "plan.bak").
std::string backupPathFor(const std::string& path);

// True when both paths name the same existing file (links followed).
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace zr::dxf
