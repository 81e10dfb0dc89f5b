// Files of drawings: reading a whole file into memory, replacing a file safely (temporary
// file in the same folder, flushed to disk, then renamed), and the .dwg to .dxf name rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zr::dxf {

// Largest drawing file read (the reader holds the whole file in memory).
constexpr size_t kMaxDxfFileBytes = size_t(2) << 30;

// Reads the file at `path` into `out`. False with a French message when it cannot be opened
// or read, or when it is larger than kMaxDxfFileBytes.
bool readWholeFile(const std::string& path, std::string& out, std::string& message);

// A file written beside its destination and put in place only when complete: until commit()
// succeeds the destination keeps its previous content; a writer dropped without commit()
// removes its temporary file.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the temporary file in the folder of `path`. False with a message on failure.
  bool open(const std::string& path, std::string& message);
  // Appends bytes; false with a message on failure (disk full ...).
  bool write(std::string_view bytes, std::string& message);
  // Flushes the data to disk, renames the temporary file over `path` and flushes the folder.
  bool commit(std::string& message);

 private:
  void discard();

  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
};

// The DXF file to read for a drawing path: a path ending in ".dwg" (any case) names the
// ".dxf" file of the same name beside it ("Biblio/SPOTBLK1.DWG" -> "Biblio/SPOTBLK1.dxf", or
// "Biblio/SPOTBLK1.DXF" when only that exists). Other paths are returned unchanged.
std::string dxfPathFor(const std::string& path);

}  // namespace zr::dxf
