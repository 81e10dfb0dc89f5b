// Windows path mapping, case-insensitive lookup, temporary files and file copy.
#include "compat/filechecksinternal.h"
#include "compat/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "compat/filechecks.h"
#include "compat/pathsinternal.h"
#include "compat/replacefile.h"
#include "compat/replacefileinternal.h"
#include "core/text.h"


#ifndef ZR_SUPPORT_DIR
#define ZR_SUPPORT_DIR "."
#endif

namespace zr {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string_view> splitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

std::string tempFolder() {
  const char* t = std::getenv("TMPDIR");
  std::string dir = t && *t ? t : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

namespace {

std::string withoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool rootGiven() {
  const char* root = std::getenv("ZUREREV_ROOT");
  return root != nullptr && *root != '\0';
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  std::vector<char> buf(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

// The components of `parts` from `first` on, resolved below `base` (case-insensitively while the
// folders exist).
std::string resolveUnder(std::string base, const std::vector<std::string_view>& parts, size_t first, bool absolute) {
  std::string out = std::move(base);
  bool resolving = true;
  for (size_t k = first; k < parts.size(); ++k) {
    std::string_view part = parts[k];
    std::string name(part);
    if (resolving && part != "." && part != "..") {
      std::string folder = out.empty() ? (absolute ? "/" : ".") : out;
      std::string match = findNoCase(folder, part);
      if (match.empty()) {
        resolving = false;  // nothing below a missing folder can exist
      } else {
        name = match;
      }
    }
    if (!out.empty() || absolute) out += "/";
    out += name;
  }
  if (out.empty()) return absolute ? "/" : ".";
  return out;
}

// `path` made absolute with every symbolic link on it followed, a dangling one included (the
// file it would create is the one its target names); empty when that fails or the links loop.
std::filesystem::path settled(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code err;
  fs::path rest = fs::absolute(path, err);
  if (err) return {};
  fs::path done = "/";
  int links = 0;
  // Components left to walk, first at the back.
  std::vector<fs::path> todo;
  auto push = [&todo](const fs::path& p) {
    std::vector<fs::path> parts(p.begin(), p.end());
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
      if (*it != "/" && !it->empty()) todo.push_back(*it);
  };
  push(rest);
  while (!todo.empty()) {
    const fs::path part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    const fs::path next = done / part;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    if (++links > 40) return {};
    std::vector<char> buf(PATH_MAX);
    const ssize_t n = ::readlink(next.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    const fs::path target(std::string(buf.data(), static_cast<size_t>(n)));
    if (target.is_absolute()) done = "/";
    push(target);
  }
  return done.lexically_normal();
}

// The part of `path` below `folder`; empty when `path` is not inside it.
std::filesystem::path below(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty()) return {};
  std::filesystem::path rel = path.lexically_relative(folder);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return {};
  return rel;
}

}  // namespace

std::string installRoot() {
  const char* root = std::getenv("ZUREREV_ROOT");
  return withoutTrailingSlashes(root && *root ? root : ZR_SUPPORT_DIR);
}

std::string userFolder() {
  if (rootGiven()) return installRoot();
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return withoutTrailingSlashes(xdg) + "/zurerev";
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return withoutTrailingSlashes(home) + "/.config/zurerev";
}

std::string findNoCase(const std::string& folder, std::string_view name) {
  std::string dir = folder.empty() ? "." : folder;
  if (exists(dir + "/" + std::string(name))) return std::string(name);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (zr::text::equalNoCase(e->d_name, name)) { found = e->d_name; break; }
  }
  ::closedir(d);
  return found;
}

bool isDrivePath(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

namespace {

// A path written the Windows way: "\\" turned to "/" in `path`, its components in `parts`, those
// below the installation folder from `first` on. True when it starts with a drive letter.
bool parseWindowsPath(std::string& path, std::vector<std::string_view>& parts, size_t& first, bool& absolute) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const bool drive = isDrivePath(path);
  absolute = drive || (!path.empty() && path[0] == '/');
  parts = splitComponents(drive ? std::string_view(path).substr(2) : std::string_view(path));
  first = 0;
  if (drive) {
    // "." and ".." taken as the drive's folders: ".." of the drive's root is the root, so that
    // "C:\..\..\tmp\x" stays below the root as "C:\tmp\x" does.
    std::vector<std::string_view> kept;
    for (std::string_view part : parts) {
      if (part == ".") continue;
      if (part == "..") {
        if (!kept.empty()) kept.pop_back();
        continue;
      }
      kept.push_back(part);
    }
    parts = std::move(kept);
  }
  // The installation folder and its support folder are the root itself.
  if (drive && first < parts.size() && zr::text::equalNoCase(parts[first], "zurerev4.5")) {
    ++first;
    if (first < parts.size() && zr::text::equalNoCase(parts[first], "vrel")) ++first;
  }
  return drive;
}

}  // namespace

bool isNetworkPath(std::string_view path) { return path.size() >= 2 && path[0] == '\\' && path[1] == '\\'; }

std::string hostPath(std::string_view input) {
  // A network path (\\serveur\partage\...) names no file of this system: kept as given.
  if (isNetworkPath(input)) return std::string(input);
  std::string path(input);
  std::vector<std::string_view> parts;
  size_t first = 0;
  bool absolute = false;
  if (!parseWindowsPath(path, parts, first, absolute)) return resolveUnder({}, parts, 0, absolute);
  const std::string installed = resolveUnder(installRoot(), parts, first, true);
  const std::string user = userFolder();
  if (rootGiven() || user.empty()) return installed;
  std::string own = resolveUnder(user, parts, first, true);
  // A file in neither is the user's (a new file is written there).
  return exists(own) || !exists(installed) ? own : installed;
}

namespace {

// The program's own folders: the one its executable is in and the "lib" beside it, where the
// plug-ins are (their links followed); none when the executable cannot be found.
const std::vector<std::filesystem::path>& programFolders() {
  static const std::vector<std::filesystem::path> folders = [] {
    std::vector<std::filesystem::path> found;
    std::error_code err;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", err);
    if (err || exe.empty()) return found;
    for (const std::filesystem::path& f : {exe.parent_path(), exe.parent_path().parent_path() / "lib"}) {
      std::filesystem::path real = settled(f.string());
      if (!real.empty() && real != "/") found.push_back(std::move(real));
    }
    return found;
  }();
  return folders;
}

}  // namespace

bool isInstalledFile(const std::string& local) {
  if (local.empty()) return false;
  const std::filesystem::path real = settled(local);
  for (const std::filesystem::path& folder : programFolders())
    if (!below(real, folder).empty()) return true;
  if (rootGiven()) return false;
  return !below(real, settled(installRoot())).empty();
}

std::string settledPath(const std::string& path) { return path.empty() ? std::string() : settled(path).string(); }

bool hasParentStep(std::string_view path) {
  for (std::string_view part : splitComponents(path))
    if (part == "..") return true;
  return false;
}

std::string resolvedPath(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return path;
  std::error_code err;
  const fs::path full = fs::absolute(path, err);
  if (err) return path;
  const std::vector<fs::path> parts(full.begin(), full.end());
  size_t last = parts.size();
  for (size_t k = 0; k < parts.size(); ++k)
    if (parts[k] == "..") last = k;
  if (last == parts.size()) return full.lexically_normal().string();
  // Up to its last "..", the way the system walks it; the rest as written.
  fs::path head;
  for (size_t k = 0; k <= last; ++k) head /= parts[k];
  fs::path out = settled(head.string());
  if (out.empty()) return full.lexically_normal().string();
  for (size_t k = last + 1; k < parts.size(); ++k) out /= parts[k];
  return out.lexically_normal().string();
}

bool isInside(const std::string& path, const std::string& folder) {
  const std::filesystem::path p(path), f(folder);
  return !p.empty() && !f.empty() && (p == f || !below(p, f).empty());
}

std::string hostWritePath(std::string_view input) {
  if (isNetworkPath(input)) return std::string(input);
  std::string path(input);
  std::vector<std::string_view> parts;
  size_t first = 0;
  bool absolute = false;
  const std::string user = userFolder();
  if (!parseWindowsPath(path, parts, first, absolute)) return hostPath(input);
  std::string own;
  if (rootGiven() || user.empty()) {
    own = hostPath(input);
  } else {
    own = resolveUnder(user, parts, first, true);
    if (!exists(own)) {
      // The user's copy of an installed file takes the installed file's name.
      const std::string root = installRoot();
      const std::string installed = resolveUnder(root, parts, first, true);
      if (exists(installed)) own = user + installed.substr(root.size());
    }
  }
  // Its missing folders are made, unless a link would take them out of the user's folder (the
  // write is then refused, saying so).
  if (zr::writeRefusal(own).empty()) {
    std::error_code err;
    std::filesystem::create_directories(std::filesystem::path(own).parent_path(), err);  // a failure shows when writing
  }
  return own;
}

bool makeTempFile(std::string& path, std::string_view prefix, std::string_view suffix) {
  std::string pattern = tempFolder() + "/" + std::string(prefix) + "XXXXXX" + std::string(suffix);
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemps(buf.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return false;
  ::close(fd);
  path = buf.data();
  return true;
}

}  // namespace zr

DWORD GetTempPathA(DWORD size, char* buffer) {
  std::string dir = zr::tempFolder() + "/";
  if (!buffer || dir.size() + 1 > size) return 0;
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<DWORD>(dir.size());
}

UINT GetTempFileNameA(const char* folder, const char* prefix, UINT unique, char* out) {
  if (!out) return 0;
  std::string dir = zr::tempFolder();
  if (folder != nullptr && *folder != '\0') {
    // The folder as a file's would be written: in the user's folder, never among the installed files.
    const std::string inside = zr::hostWritePath(std::string(folder) + "\\x");
    if (zr::isInstalledFile(inside)) return 0;
    dir = inside.substr(0, inside.size() - 2);
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string pre = prefix ? std::string(prefix).substr(0, 3) : "";
  if (unique != 0) {
    char name[32];
    std::snprintf(name, sizeof name, "%X.tmp", unique & 0xFFFFu);
    std::string p = dir + "/" + pre + name;
    if (p.size() + 1 > MAX_PATH) return 0;
    std::memcpy(out, p.c_str(), p.size() + 1);
    return unique;
  }
  std::string pattern = dir + "/" + pre + "XXXXXX.tmp";
  if (pattern.size() + 1 > MAX_PATH) return 0;
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemps(buf.data(), 4);
  if (fd < 0) return 0;
  // An ordinary file, as the caller will use it (a page, a listing), not an owner-only one.
  ::fchmod(fd, static_cast<mode_t>(zr::usualNewFileMode()));
  ::close(fd);
  std::memcpy(out, buf.data(), buf.size());
  return 1;
}

BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists) {
  if (!from || !to) return FALSE;
  std::string src = zr::hostPath(from);
  std::string dst = zr::hostWritePath(to);
  struct stat st {};
  if (failIfExists && ::stat(dst.c_str(), &st) == 0) return FALSE;
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FALSE;
  // The copy takes the place of the target only once whole: a failed copy leaves it as it was.
  zr::ReplacementFile copie(dst);
  std::FILE* out = copie.open();
  if (out == nullptr) {
    ::close(in);
    return FALSE;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) { ok = false; break; }
    if (n == 0) break;
    if (std::fwrite(buf, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) { ok = false; break; }
  }
  ::close(in);
  return ok && copie.commit() ? TRUE : FALSE;
}

BOOL DeleteFileA(const char* path) {
  if (!path) return FALSE;
  // An installed file is never removed (only the user's copy is), nor a file a linked folder
  // takes elsewhere: the one checked removal.
  return zr::removeFile(zr::hostPath(path)) ? TRUE : FALSE;
}

BOOL MoveFileExA(const char* from, const char* to, DWORD flags) {
  if (!from || !to) return FALSE;
  const std::string src = zr::hostPath(from);
  const std::string dst = zr::hostWritePath(to);
  // An installed file is neither moved away nor replaced, nor a file taken elsewhere by a link.
  if (!zr::writeRefusal(src, zr::FileAction::Remove).empty() || !zr::writeRefusal(dst).empty()) {
    errno = EACCES;
    return FALSE;
  }
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
    // link() refuses an existing target, so the check and the move are one step.
    if (::link(src.c_str(), dst.c_str()) != 0) return FALSE;
    zr::removeFile(src);
    return TRUE;
  }
  return ::rename(src.c_str(), dst.c_str()) == 0 ? TRUE : FALSE;
}
