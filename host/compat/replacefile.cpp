// Safe replacement of a file through a temporary sibling and a rename, with the temporary file
// removed on the signals that end the program.
#include "compat/filechecksinternal.h"
#include "compat/iointernal.h"
#include "compat/pathsinternal.h"
#include "compat/replacefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "compat/filechecks.h"
#include "compat/io.h"
#include "compat/paths.h"
#include "compat/replacefileinternal.h"
#include "core/syserror.h"

namespace zr {

namespace {

// ---- Files let go of in the background ------------------------------------------------------

// A descriptor of a file that was replaced or removed while it was open: closing it frees the
// file's blocks (seconds of the file system's work for a drawing of a gigabyte), so it is
// closed by a thread of its own rather than while the user waits. -1 is nothing.
void closeInBackground(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

// A descriptor on the file at `path` when there is a regular file, to keep it alive past its
// removal; -1 otherwise.
int holdFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// ---- Temporary files removed on a signal ----------------------------------------------------

// The temporary files of the replacements under way, removed by the handler of the signals that
// end the program; fixed storage, as the handler may only read memory and call
// async-signal-safe functions.
constexpr int kMaxPending = 16;
struct PendingTemporary {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
PendingTemporary pendingTemporaries[kMaxPending];
int replacementsUnderWay = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction previousActions[kSignalCount];

int signalIndex(int sig) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == sig) return i;
  return -1;
}

void onSignal(int sig, siginfo_t* info, void* context) {
  const int i = signalIndex(sig);
  if (i < 0) return;
  const struct sigaction& previous = previousActions[i];
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    // The program handles this signal itself (Ctrl+C as an interruption): it goes on, and so
    // does the write, whose own end removes its file.
    previous.sa_sigaction(sig, info, context);
    return;
  }
  if (previous.sa_handler == SIG_IGN) return;
  if (previous.sa_handler != SIG_DFL) {
    previous.sa_handler(sig);
    return;
  }
  const int savedErrno = errno;
  for (PendingTemporary& p : pendingTemporaries)
    if (p.used) ::unlink(p.path);
  errno = savedErrno;
  // The signal then does what it did before the write: end the program.
  ::sigaction(sig, &previous, nullptr);
  ::raise(sig);
}

int registerTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kMaxPending; ++i) {
    PendingTemporary& p = pendingTemporaries[i];
    if (p.used) continue;
    std::memcpy(p.path, path.c_str(), path.size() + 1);
    p.used = 1;
    if (replacementsUnderWay++ == 0) {
      struct sigaction action {};
      action.sa_sigaction = onSignal;
      action.sa_flags = SA_SIGINFO;
      sigemptyset(&action.sa_mask);
      for (int s = 0; s < kSignalCount; ++s) ::sigaction(kSignals[s], &action, &previousActions[s]);
    }
    return i;
  }
  return -1;
}

void unregisterTemporary(int slot) {
  if (slot < 0 || slot >= kMaxPending || !pendingTemporaries[slot].used) return;
  pendingTemporaries[slot].used = 0;
  if (--replacementsUnderWay == 0)
    for (int s = 0; s < kSignalCount; ++s) ::sigaction(kSignals[s], &previousActions[s], nullptr);
}

ReplacementOpenedHook openedHook = nullptr;

// ---- Paths -------------------------------------------------------------------------------------

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names, following symbolic links (a dangling link names its missing
// target); the path itself when it is no link. Gives up after a loop's worth of links.
std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> buf(PATH_MAX);
    const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return current;
    const std::string link(buf.data(), static_cast<size_t>(n));
    const std::string folder = folderOf(current);
    current = link[0] == '/' ? link : (folder == "/" ? "" : folder) + "/" + link;
  }
  return current;
}

// The temporary file of a replacement: a prefix and a suffix that no file of the user carries,
// so that the leftovers of killed writers are told apart from everything else, and a name of
// bounded length whatever the target's (a name of 255 bytes is legal): the target's name cut to
// kTemporaryNameBytes bytes, for the person who finds one.
constexpr std::string_view kTemporaryPrefix = ".~zurerev-";
constexpr std::string_view kTemporarySuffix = ".zrtmp";
constexpr size_t kTemporaryNameBytes = 64;
constexpr size_t kRandomPart = 6;  // mkstemps's "XXXXXX"

std::string temporaryPattern(const std::string& folder, const std::string& name) {
  size_t cut = std::min(name.size(), kTemporaryNameBytes);
  // Not inside a UTF-8 character.
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return (folder == "/" ? std::string() : folder) + "/" + std::string(kTemporaryPrefix) + name.substr(0, cut) + "-" +
         std::string(kRandomPart, 'X') + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view n) {
  const size_t least = kTemporaryPrefix.size() + 1 + kRandomPart + kTemporarySuffix.size();
  return n.size() >= least && n.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix &&
         n.substr(n.size() - kTemporarySuffix.size()) == kTemporarySuffix &&
         n[n.size() - kTemporarySuffix.size() - kRandomPart - 1] == '-';
}

// Removes the temporary files that killed writers left in `folder`: only names this program
// makes, regular files of this user untouched for a while (a write under way in another program
// changes its file all the time), through the one checked removal.
void removeStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const time_t now = ::time(nullptr);
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryName(entry->d_name)) continue;
    const std::string full = (folder == "/" ? "" : folder) + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime >= kStaleTemporarySeconds) stale.push_back(full);
  }
  ::closedir(dir);
  for (const std::string& path : stale) removeFile(path);
}

// Why a missing folder could not be made: the first of its folders that is missing, when its
// parent may not be written ("permission refusée" rather than "introuvable"); empty otherwise.
std::string folderRefused(const std::string& folder) {
  std::string missing = folder, parent = folderOf(folder);
  struct stat st {};
  while (parent != missing && ::stat(parent.c_str(), &st) != 0) {
    missing = parent;
    parent = folderOf(parent);
  }
  if (::access(parent.c_str(), W_OK) == 0) return {};
  return "le dossier « " + missing + " » n'a pu être créé dans « " + parent + " » : " + systemErrorText(errno);
}

// Copies a file's bytes (a backup where a hard link is not possible).
bool copyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // A new file only: never through a link, into a named pipe or over anything there.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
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

unsigned usualNewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

void setReplacementOpenedHook(ReplacementOpenedHook hook) { openedHook = hook; }

ReplacementFile::ReplacementFile(std::string target) : given_(std::move(target)) {
  // A path written the Windows way ("C:\\resultats.txt", "\\tmp\\cub.txt") is mapped as
  // everywhere else: a drive letter to the user's folder, "\\" to "/" (the file is then where
  // the messages, which show it mapped, say it is).
  if (isDrivePath(given_) || given_.find('\\') != std::string::npos) given_ = hostWritePath(given_);
  // Not among the installed files, and no link leading out of the folder the file belongs to.
  message_ = writeRefusal(given_);
  if (!message_.empty()) return;  // no target: open() fails
  // A ".." after a link goes up from where the link led: the file is named where it really is.
  if (hasParentStep(given_)) given_ = resolvedPath(given_);
  target_ = followLinks(given_);
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::discard() {
  if (file_ != nullptr) {
    forgetBufferedDescriptor(::fileno(file_), /*write=*/false);
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    removeFile(temp_);
    temp_.clear();
  }
  unregisterTemporary(slot_);
  slot_ = -1;
}

std::string ReplacementFile::keepBackup() {
  // Through the checks of every write: no link out of its folder, only a file or a link taken
  // away, nothing opened that could wait (a named pipe) or be a folder.
  std::string why = writeRefusal(backup_, FileAction::Remove);
  if (!why.empty()) return why;
  heldBackup_ = holdFile(backup_);
  struct stat st {};
  if (::lstat(backup_.c_str(), &st) == 0 && !removeFile(backup_, &why)) return why;
  if (::link(target_.c_str(), backup_.c_str()) == 0 || copyFile(target_, backup_)) return {};
  return systemErrorText(errno);
}

void ReplacementFile::fail(const char* what, const std::string& path, int errnum) {
  message_ = std::string(what) + " « " + path + " » : " + systemErrorText(errnum);
}

std::FILE* ReplacementFile::open() {
  if (file_ != nullptr) return nullptr;
  if (target_.empty()) {
    errno = EACCES;
    return nullptr;
  }
  message_.clear();
  warning_.clear();
  writeErrno_ = 0;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      message_ = "« " + given_ + " » n'est pas un fichier : enregistrement impossible";
      errno = EISDIR;
      return nullptr;
    }
    // A file nobody may write (or this user may not) is not replaced behind its owner's back.
    if ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) {
      message_ = "« " + given_ + " » est en lecture seule : enregistrement refusé";
      errno = EACCES;
      return nullptr;
    }
    mode_ = st.st_mode & 07777;
  } else {
    mode_ = usualNewFileMode();
  }
  const std::string folder = folderOf(target_);
  removeStaleTemporaries(folder);
  std::string pattern = temporaryPattern(folder, nameOf(target_));
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()));
  if (fd < 0) {
    const int errnum = errno;
    fail("impossible de créer un fichier dans le dossier", folder, errnum);
    const std::string refused = errnum == ENOENT ? folderRefused(folder) : std::string();
    if (!refused.empty()) message_ = "impossible de créer un fichier dans le dossier « " + folder + " » : " + refused;
    errno = errnum;
    return nullptr;
  }
  // A buffer left on that number by a former descriptor is not this file's.
  forgetBufferedDescriptor(fd, /*write=*/false);
  temp_ = pattern;
  slot_ = registerTemporary(temp_);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int errnum = errno;
    ::close(fd);
    discard();
    fail("impossible de créer un fichier dans le dossier", folder, errnum);
    errno = errnum;
    return nullptr;
  }
  if (openedHook != nullptr) openedHook(temp_.c_str());
  return file_;
}

int ReplacementFile::descriptor() const { return file_ != nullptr ? ::fileno(file_) : -1; }

void ReplacementFile::noteWriteFailure() {
  if (writeErrno_ != 0) return;
  writeErrno_ = errno != 0 ? errno : EIO;
  fail("erreur d'écriture du fichier", given_, writeErrno_);
}

bool ReplacementFile::commit() {
  if (file_ == nullptr) {
    if (message_.empty()) message_ = "fichier « " + given_ + " » non ouvert";
    return false;
  }
  if (writeErrno_ != 0) {
    discard();
    return false;
  }
  int fd = ::fileno(file_);
  // What a writer by descriptor left in its buffer goes out first.
  bool ok = forgetBufferedDescriptor(fd, /*write=*/true);
  ok = ok && std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(fd) == 0;
  // mkstemp gives 0600: the new file gets the mode of the one it replaces.
  ok = ok && ::fchmod(fd, static_cast<mode_t>(mode_)) == 0;
  if (!ok) {
    fail("erreur d'écriture du fichier", given_, errno != 0 ? errno : EIO);
    discard();
    return false;
  }
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) {
    fail("erreur d'écriture du fichier", given_, errno);
    discard();
    return false;
  }
  struct stat st {};
  // The file given up (the previous backup, or the previous file when no backup is kept) is
  // freed after the save.
  int released = -1;
  bool backedUp = false;
  if (!backup_.empty() && ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // The previous file stays as the backup: a second name for it, else a copy. The backup is
    // a convenience: when it cannot be kept, that is said and the file is saved all the same.
    std::string why = keepBackup();
    backedUp = why.empty();
    if (!backedUp) warning_ = "copie de sauvegarde « " + backup_ + " » non gardée (" + why + ") ; le fichier est enregistré sans elle";
  }
  if (backedUp) released = heldBackup_;
  else if (heldBackup_ >= 0) ::close(heldBackup_);
  heldBackup_ = -1;
  if (!backedUp) released = holdFile(target_);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail("impossible de remplacer le fichier", given_, errno);
    closeInBackground(released);
    discard();
    return false;
  }
  closeInBackground(released);
  temp_.clear();
  unregisterTemporary(slot_);
  slot_ = -1;
  // The rename itself reaches the disk when the folder is flushed.
  const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool replaceFileContent(const std::string& target, std::string_view bytes, std::string* message) {
  ReplacementFile out(target);
  std::FILE* f = out.open();
  bool ok = f != nullptr;
  if (ok && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) out.noteWriteFailure();
  ok = ok && out.commit();
  if (!ok && message != nullptr) *message = out.message();
  return ok;
}

}  // namespace zr
