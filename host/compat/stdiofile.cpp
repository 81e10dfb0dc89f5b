// Text files read and written line by line, replaced safely when written.
#include "compat/stdiofile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "compat/codepage.h"
#include "compat/paths.h"

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

CStdioFile::~CStdioFile() { Close(); }

BOOL CStdioFile::Open(const char* path, UINT flags) {
  Close();
  if (path == nullptr || *path == '\0') return FALSE;
  target_ = zr::hostPath(path);
  text_ = (flags & typeText) != 0;
  failed_ = false;
  writing_ = (flags & (modeWrite | modeCreate)) != 0;
  if (!writing_) {
    file_ = std::fopen(target_.c_str(), "rb");
    struct stat st {};
    if (file_ != nullptr && (::fstat(::fileno(file_), &st) != 0 || !S_ISREG(st.st_mode))) {
      std::fclose(file_);  // a folder or a device is no text file
      file_ = nullptr;
    }
    return file_ != nullptr ? TRUE : FALSE;
  }
  // The new content goes to a file of its own in the target's folder, renamed over the target
  // by Close(): a reader never sees half a file and a failure keeps the former one.
  std::string pattern = target_ + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return FALSE;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(name.data());
    return FALSE;
  }
  temp_ = name.data();
  return TRUE;
}

BOOL CStdioFile::ReadString(CString& line) {
  if (file_ == nullptr || writing_) return FALSE;
  std::string bytes;
  int c;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    bytes.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) failed_ = true;
  if (!any) return FALSE;
  if (text_ && !bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = CString(zr::cp1252ToUtf8(bytes));
  return TRUE;
}

BOOL CStdioFile::WriteString(const char* text) {
  if (file_ == nullptr || !writing_ || failed_) return FALSE;
  std::string bytes = zr::utf8ToCp1252(text != nullptr ? text : "");
  if (text_) {
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
      if (c == '\n') crlf.push_back('\r');
      crlf.push_back(c);
    }
    bytes.swap(crlf);
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return failed_ ? FALSE : TRUE;
}

BOOL CStdioFile::Close() {
  if (file_ == nullptr) return TRUE;
  if (!writing_) {
    std::fclose(file_);
    file_ = nullptr;
    return failed_ ? FALSE : TRUE;
  }
  bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    abandon();
    return FALSE;
  }
  temp_.clear();
  // The rename itself reaches the disk when the folder is flushed.
  const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return TRUE;
}

void CStdioFile::abandon() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}
