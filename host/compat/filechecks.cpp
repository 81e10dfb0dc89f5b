// The checks of every write, removal and read of a file, and the one checked removal.
#include "compat/filechecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "compat/filechecksinternal.h"
#include "compat/paths.h"
#include "compat/pathsinternal.h"
#include "compat/replacefile.h"
#include "core/syserror.h"

namespace zr {

namespace {

namespace fs = std::filesystem;

std::string inQuotes(const std::string& path) { return "« " + path + " »"; }

const char* refusedAction(FileAction action) {
  return action == FileAction::Save ? "enregistrement refusé" : "suppression refusée";
}

std::string cannotOpen(const std::string& local, int errnum) {
  return "impossible d'ouvrir le fichier " + inQuotes(local) + " : " + systemErrorText(errnum);
}

fs::path absoluteNormal(const std::string& path) {
  std::error_code err;
  const fs::path p = fs::absolute(path, err);
  return err ? fs::path() : p.lexically_normal();
}

bool isLink(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Why a file that is there and is no regular file is not read ("" for a regular file).
std::string notRegular(const std::string& local, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  return inQuotes(local) + (S_ISDIR(st.st_mode) ? " est un dossier" : " n'est pas un fichier ordinaire");
}

}  // namespace

std::string writeRefusal(const std::string& local, FileAction action) {
  if (local.empty()) return {};
  if (isNetworkPath(local)) {
    return inQuotes(local) + " est un chemin réseau (\\\\serveur\\partage), qu'aucun fichier de ce système ne porte : " +
           refusedAction(action);
  }
  if (isInstalledFile(local)) {
    return inQuotes(local) + " fait partie des fichiers installés, qui ne sont que lus : " + refusedAction(action);
  }
  // The path as written (its ".." walked by the system after the links before them) and as
  // its text names it.
  std::error_code err;
  const fs::path given = fs::absolute(local, err);
  if (err) return {};
  const fs::path path = given.lexically_normal();
  if (path.empty() || !path.has_filename()) return {};
  // "x/.." names a folder: the write itself fails and says so.
  if (given.filename() == ".." || given.filename() == ".") return {};
  // The folder the file belongs to: the user's (as written, or with its links followed), else
  // the one the path's text names; `written` is that folder as the path writes it.
  const std::string user = userFolder();
  const std::string userWritten = user.empty() ? std::string() : absoluteNormal(user).string();
  const std::string userSettled = user.empty() ? std::string() : settledPath(user);
  fs::path written;
  std::string base;
  if (!userWritten.empty() && isInside(path.string(), userWritten)) {
    written = userWritten;
    base = userSettled;
  } else if (!userSettled.empty() && isInside(path.string(), userSettled)) {
    written = base = userSettled;
  } else {
    written = path.parent_path();
    base = settledPath(written.string());
  }
  // A loop of links: the write itself fails and says so.
  if (base.empty()) return {};
  // Where the write or removal lands, the system's way: a removal takes a link of the file
  // itself, not its target.
  const std::string folder = settledPath(given.parent_path().string());
  const std::string lands =
      action == FileAction::Save ? settledPath(given.string()) : (folder.empty() ? std::string() : (fs::path(folder) / given.filename()).string());
  if (lands.empty() || isInside(lands, base)) return {};
  // The first link on the way, within the folder, that leads out names the refusal; else the
  // last link a ".." went up from.
  fs::path prefix, lastLink, climbed;
  std::string climbedTo;
  const std::vector<fs::path> parts(given.begin(), given.end());
  for (size_t k = 0; k < parts.size(); ++k) {
    if (action == FileAction::Remove && k + 1 == parts.size()) break;
    prefix /= parts[k];
    if (parts[k] == "..") {
      if (climbed.empty() && !lastLink.empty()) {
        climbed = lastLink;
        climbedTo = settledPath(lastLink.string());
      }
      continue;
    }
    if (parts[k] == "." || !isLink(prefix)) continue;
    const std::string to = settledPath(prefix.string());
    // A link before the folder (one a ".." climbs back from) only names the refusal below.
    if (isInside(prefix.lexically_normal().string(), written.string()) && !to.empty() && !isInside(to, base)) {
      return inQuotes(prefix.string()) + " est un lien symbolique vers " + inQuotes(to) + ", hors du dossier " +
             inQuotes(base) + " : " + refusedAction(action);
    }
    lastLink = prefix;
  }
  if (!climbed.empty()) {
    return inQuotes(climbed.string()) + " est un lien symbolique vers " + inQuotes(climbedTo) + " : " + inQuotes(local) +
           " mène à " + inQuotes(lands) + ", hors du dossier " + inQuotes(base) + " : " + refusedAction(action);
  }
  return inQuotes(path.string()) + " est un lien symbolique vers " + inQuotes(lands) + ", hors du dossier " + inQuotes(base) +
         " : " + refusedAction(action);
}

bool removeFile(const std::string& local, std::string* message) {
  auto fail = [&](std::string why) {
    if (message != nullptr) *message = std::move(why);
    return false;
  };
  std::string refusal = writeRefusal(local, FileAction::Remove);
  if (!refusal.empty()) return fail(std::move(refusal));
  struct stat st {};
  if (::lstat(local.c_str(), &st) != 0) return fail("impossible de supprimer " + inQuotes(local) + " : " + systemErrorText(errno));
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    return fail(inQuotes(local) + " n'est pas un fichier : suppression impossible");
  }
  if (::unlink(local.c_str()) != 0) return fail("impossible de supprimer " + inQuotes(local) + " : " + systemErrorText(errno));
  return true;
}

bool isRegularFile(const std::string& local, std::string* message) {
  struct stat st {};
  std::string why;
  int errnum = 0;
  if (::stat(local.c_str(), &st) != 0) {
    errnum = errno;
    why = cannotOpen(local, errnum);
  } else if (!S_ISREG(st.st_mode)) {
    why = notRegular(local, st);
    errnum = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  }
  if (message != nullptr) *message = why;
  if (errnum != 0) errno = errnum;
  return why.empty();
}

int openForReading(const std::string& local, std::string* message) {
  // Looked at before it is opened, so that opening a device does nothing; opened without
  // waiting, and looked at again, should it have changed meanwhile.
  if (!isRegularFile(local, message)) return -1;
  int fd;
  do {
    fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int errnum = errno;
    if (message != nullptr) *message = cannotOpen(local, errnum);
    errno = errnum;
    return -1;
  }
  struct stat st {};
  std::string why = ::fstat(fd, &st) != 0 ? cannotOpen(local, errno) : notRegular(local, st);
  if (!why.empty() && S_ISDIR(st.st_mode)) errno = EISDIR;
  else if (!why.empty() && !S_ISREG(st.st_mode)) errno = ENXIO;
  const int flags = why.empty() ? ::fcntl(fd, F_GETFL) : -1;
  if (why.empty() && (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) why = cannotOpen(local, errno);
  if (!why.empty()) {
    const int errnum = errno;
    ::close(fd);
    if (message != nullptr) *message = why;
    errno = errnum;
    return -1;
  }
  return fd;
}

std::FILE* openStreamForReading(const std::string& local, std::string* message) {
  const int fd = openForReading(local, message);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    const int errnum = errno;
    ::close(fd);
    if (message != nullptr) *message = cannotOpen(local, errnum);
    errno = errnum;
  }
  return f;
}

std::FILE* openForAppend(const std::string& given, std::string* message) {
  auto fail = [&](std::string why) -> std::FILE* {
    if (message != nullptr) *message = std::move(why);
    return nullptr;
  };
  if (given.empty()) return fail("nom de fichier vide : enregistrement refusé");
  // A path written the Windows way is mapped as for every other write.
  const std::string local = isDrivePath(given) || given.find('\\') != std::string::npos ? hostWritePath(given) : given;
  std::string refusal = writeRefusal(local, FileAction::Save);
  if (!refusal.empty()) return fail(std::move(refusal));
  const std::string notFile = inQuotes(local) + " n'est pas un fichier : enregistrement impossible";
  struct stat st {};
  if (::stat(local.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(notFile);
  // A file nobody may write is not added to, even by a user whom the system lets write it.
  if (::stat(local.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(local.c_str(), W_OK) != 0))
    return fail(inQuotes(local) + " est en lecture seule : enregistrement refusé");
  int fd;
  do {
    fd = ::open(local.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, static_cast<mode_t>(0666));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A named pipe without a reader gives ENXIO: it is no file either.
    return fail(errno == ENXIO ? notFile : cannotOpen(local, errno));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return fail(notFile);
  }
  std::FILE* f = ::fdopen(fd, "a");
  if (f == nullptr) {
    const int errnum = errno;
    ::close(fd);
    return fail(cannotOpen(local, errnum));
  }
  return f;
}

bool appendToFile(const std::string& local, std::string_view text, std::string* message) {
  std::FILE* f = openForAppend(local, message);
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int errnum = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  if (message != nullptr) *message = "erreur d'écriture du fichier " + inQuotes(local) + " : " + systemErrorText(written ? errno : errnum);
  return false;
}

}  // namespace zr
