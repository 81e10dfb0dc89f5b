// Safe replacement of a file through a temporary sibling and a rename.
#include "compat/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zr {

namespace {

// The file a path finally names, following symbolic links (a dangling link names its missing
// target); the path itself when it is no link. Gives up after a loop's worth of links.
std::string followLinks(std::string path) {
  namespace fs = std::filesystem;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) return path;
    path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
  }
  return path;
}

}  // namespace

unsigned usualNewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

ReplacementFile::ReplacementFile(std::string target) : target_(followLinks(std::move(target))) {}

ReplacementFile::~ReplacementFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

std::FILE* ReplacementFile::open() {
  if (file_ != nullptr || target_.empty()) return nullptr;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = EISDIR;
      return nullptr;
    }
    if (::access(target_.c_str(), W_OK) != 0) return nullptr;
    mode_ = st.st_mode & 07777;
  } else {
    mode_ = usualNewFileMode();
  }
  const std::filesystem::path target(target_);
  std::string hidden(".");
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (target.parent_path() / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  temp_ = name.data();
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  return file_;
}

bool ReplacementFile::commit() {
  if (file_ == nullptr) return false;
  bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = ::fchmod(::fileno(file_), static_cast<mode_t>(mode_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok && std::rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    // The rename itself reaches the disk when the folder is flushed.
    const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }
  ::unlink(temp_.c_str());
  temp_.clear();
  return false;
}

bool replaceFileContent(const std::string& target, std::string_view bytes) {
  ReplacementFile out(target);
  std::FILE* f = out.open();
  if (f == nullptr) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
  return out.commit();
}

}  // namespace zr
