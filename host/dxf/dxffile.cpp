// Whole-file reading, safe replacement of drawing files and the .dwg name rule.
#include "dxf/dxffile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/syserror.h"

namespace zr::dxf {
namespace {

std::string systemError(const char* what, const std::string& path) {
  std::string m = what;
  m += " « " + path + " » : ";
  m += zr::systemErrorText(errno);
  return m;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& out, std::string& message) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    message = systemError("impossible d'ouvrir le fichier", path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    message = "« " + path + " » n'est pas un fichier";
    ::close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxDxfFileBytes) {
    message = "fichier « " + path + " » trop grand";
    ::close(fd);
    return false;
  }
  out.clear();
  try {
    out.resize(static_cast<size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    message = "mémoire insuffisante pour lire « " + path + " »";
    ::close(fd);
    return false;
  }
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      message = systemError("erreur de lecture du fichier", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return true;
}

SafeFileWriter::~SafeFileWriter() { discard(); }

void SafeFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool SafeFileWriter::open(const std::string& path, std::string& message) {
  discard();
  path_ = path;
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string folder = folderOf(path);
  std::string templ = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX";
  fd_ = ::mkstemp(templ.data());
  if (fd_ < 0) {
    message = systemError("impossible de créer un fichier dans le dossier", folder);
    return false;
  }
  tempPath_ = templ;
  // mkstemp gives 0600; a drawing gets the usual permissions of a new file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  return true;
}

bool SafeFileWriter::write(std::string_view bytes, std::string& message) {
  if (fd_ < 0) {
    message = "fichier non ouvert";
    return false;
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      message = systemError("erreur d'écriture du fichier", path_);
      discard();
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SafeFileWriter::commit(std::string& message) {
  if (fd_ < 0) {
    message = "fichier non ouvert";
    return false;
  }
  if (::fsync(fd_) != 0) {
    message = systemError("erreur d'écriture du fichier", path_);
    discard();
    return false;
  }
  if (::close(fd_) != 0) {
    fd_ = -1;
    message = systemError("erreur d'écriture du fichier", path_);
    discard();
    return false;
  }
  fd_ = -1;
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    message = systemError("impossible de remplacer le fichier", path_);
    discard();
    return false;
  }
  tempPath_.clear();
  // The rename itself reaches the disk when the folder is flushed.
  int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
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

}  // namespace zr::dxf
