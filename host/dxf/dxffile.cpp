// Whole-file reading, safe replacement of drawing files and the .dwg name rule.
#include "dxf/dxffile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    message = fileErrorMessage("impossible d'ouvrir le fichier", path);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    message = "« " + path + " » n'est pas un fichier";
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

SafeFileWriter::~SafeFileWriter() = default;

bool SafeFileWriter::open(const std::string& path, std::string& message) {
  stream_ = nullptr;
  file_ = std::make_unique<ReplacementFile>(path);
  target_ = file_->target();
  stream_ = file_->open();
  if (stream_ != nullptr) return true;
  message = file_->message();
  file_.reset();
  return false;
}

void SafeFileWriter::keepBackupAs(const std::string& backupPath) {
  if (file_ != nullptr) file_->keepPreviousAs(backupPath);
}

bool SafeFileWriter::write(std::string_view bytes, std::string& message) {
  if (stream_ == nullptr) {
    message = "fichier non ouvert";
    return false;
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

bool SafeFileWriter::commit(std::string& message) {
  if (stream_ == nullptr) {
    message = "fichier non ouvert";
    return false;
  }
  stream_ = nullptr;
  const bool ok = file_->commit();
  if (!ok) message = file_->message();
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
