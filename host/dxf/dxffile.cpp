// Whole-file reading, safe replacement of drawing files and the .dwg name rule.
#include "dxf/dxffile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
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

namespace {

// ---- Temporary files removed on a signal ----------------------------------------------------

// The temporary files of the saves under way, removed by the handler of SIGINT and SIGTERM;
// fixed storage, as the handler may only read memory and call async-signal-safe functions.
constexpr int kMaxSaves = 8;
struct PendingTemporary {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
PendingTemporary pendingTemporaries[kMaxSaves];
int savesUnderWay = 0;
struct sigaction previousInt, previousTerm;

void onSignal(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = sig == SIGINT ? previousInt : previousTerm;
  // A program that handles or ignores the signal goes on living, and so does the save.
  if (before.sa_handler == SIG_IGN) return;
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    before.sa_sigaction(sig, info, context);
    return;
  }
  if (before.sa_handler != SIG_DFL) {
    before.sa_handler(sig);
    return;
  }
  for (PendingTemporary& p : pendingTemporaries)
    if (p.used) ::unlink(p.path);
  // The signal then does what it did before the save: it ends the program.
  ::sigaction(sig, &before, nullptr);
  ::raise(sig);
}

int registerTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kMaxSaves; ++i) {
    PendingTemporary& p = pendingTemporaries[i];
    if (p.used) continue;
    std::memcpy(p.path, path.c_str(), path.size() + 1);
    p.used = 1;
    if (savesUnderWay++ == 0) {
      struct sigaction action {};
      action.sa_sigaction = onSignal;
      action.sa_flags = SA_SIGINFO | SA_RESTART;
      sigemptyset(&action.sa_mask);
      ::sigaction(SIGINT, &action, &previousInt);
      ::sigaction(SIGTERM, &action, &previousTerm);
    }
    return i;
  }
  return -1;
}

void unregisterTemporary(int slot) {
  if (slot < 0 || slot >= kMaxSaves || !pendingTemporaries[slot].used) return;
  pendingTemporaries[slot].used = 0;
  if (--savesUnderWay == 0) {
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
  }
}

// The file a path names, its symbolic links followed (also a link to a file not made yet).
std::string resolvedTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return current;
    const std::string link(buf, size_t(n));
    current = link[0] == '/' ? link : (folderOf(current) == "/" ? "" : folderOf(current)) + "/" + link;
  }
  return current;
}

// Removes ".NAME.XXXXXX" files of killed saves: untouched for a while (a save under way in
// another program writes to its file all the time).
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + name + ".";
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view n(entry->d_name);
    if (n.size() != prefix.size() + 6 || n.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = (folder == "/" ? "" : folder) + "/" + std::string(n);
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime >= kStaleTemporarySeconds) ::unlink(full.c_str());
  }
  ::closedir(dir);
}

// Copies a file's bytes (a backup where a hard link is not possible).
bool copyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = out >= 0;
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buf + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  return ok;
}

}  // namespace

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
  unregisterTemporary(slot_);
  slot_ = -1;
}

bool SafeFileWriter::open(const std::string& path, std::string& message) {
  discard();
  path_ = resolvedTarget(path);
  struct stat st {};
  const bool exists = ::stat(path_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    message = "« " + path + " » n'est pas un fichier : enregistrement impossible";
    return false;
  }
  // A file nobody may write (or this user may not) is not replaced behind its owner's back.
  if (exists && ((st.st_mode & 0222) == 0 || ::access(path_.c_str(), W_OK) != 0)) {
    message = "« " + path + " » est en lecture seule : enregistrement refusé";
    return false;
  }
  if (exists) {
    mode_ = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  }
  size_t slash = path_.rfind('/');
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  const std::string folder = folderOf(path_);
  removeStaleTemporaries(folder, name);
  std::string templ = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX";
  fd_ = ::mkstemp(templ.data());
  if (fd_ < 0) {
    message = systemError("impossible de créer un fichier dans le dossier", folder);
    return false;
  }
  tempPath_ = templ;
  slot_ = registerTemporary(tempPath_);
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
  // mkstemp gives 0600: the drawing keeps the mode of the file it replaces.
  if (::fchmod(fd_, mode_t(mode_)) != 0 || ::fsync(fd_) != 0) {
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
  if (!backupPath_.empty() && fileExists(path_)) {
    // The previous file stays as the backup: a second name for it, else a copy.
    ::unlink(backupPath_.c_str());
    if (::link(path_.c_str(), backupPath_.c_str()) != 0 && !copyFile(path_, backupPath_)) {
      message = systemError("impossible de garder la copie de sauvegarde", backupPath_);
      discard();
      return false;
    }
  }
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    message = systemError("impossible de remplacer le fichier", path_);
    discard();
    return false;
  }
  tempPath_.clear();
  unregisterTemporary(slot_);
  slot_ = -1;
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
