// Journals written a whole line at a time.
#include "core/journalfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/console.h"
#include "core/syserror.h"

namespace zr {

void JournalFile::open(std::FILE* file, std::string path) {
  close();
  file_ = file;
  path_ = std::move(path);
  failure_.clear();
}

void JournalFile::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void JournalFile::add(const std::string& line) {
  if (file_ == nullptr) return;
  const std::string whole = line + "\n";
  // Straight to the file, so that nothing is left in a buffer to go out in pieces later.
  const int fd = ::fileno(file_);
  struct stat st {};
  const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  size_t done = 0;
  int errnum = 0;
  while (done < whole.size()) {
    const ssize_t n = ::write(fd, whole.data() + done, whole.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      errnum = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (done == whole.size()) return;
  // No piece of a line is left at the journal's end.
  if (done > 0 && before >= 0 && ::ftruncate(fd, before) != 0) {}
  failure_ = what_ + " « " + path_ + " » : erreur d'écriture (" + systemErrorText(errnum) + ") ; le journal s'arrête là";
  Console::instance().writeOnOwnLine("*** " + failure_ + "\n");
  close();
}

}  // namespace zr
