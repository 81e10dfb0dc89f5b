// Writing a file in place of another without ever leaving a partial one: the content goes to a
// temporary file beside the target, which takes the target's place by a rename only once it is
// complete and on disk.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zr {

// The new file keeps the permissions of the file it replaces; a new file gets the usual mode
// (0666 less the umask), not the owner-only mode of temporary files. A symbolic link is
// followed: the file it names is replaced and the link stays. An existing file we may not
// write is refused, as opening it for writing would be.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string target);
  ~ReplacementFile();  // an uncommitted temporary file is removed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The stream of the temporary file ("wb"); null when it cannot be made (errno tells why).
  std::FILE* open();
  // Flushes, syncs and closes the stream, gives the file its mode and renames it over the
  // target (the folder synced after). False when any step fails: the temporary file is then
  // gone and the target as it was.
  bool commit();

 private:
  std::string target_, temp_;
  std::FILE* file_ = nullptr;
  unsigned mode_ = 0;
};

// The whole content at once through a ReplacementFile; false when it cannot be written.
bool replaceFileContent(const std::string& target, std::string_view bytes);

// The mode a new file gets from open(..., 0666): 0666 less the process's umask.
unsigned usualNewFileMode();

}  // namespace zr
