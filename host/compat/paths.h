// The one place where the Windows paths written in the plug-ins meet this system's files.
//
//   "C:\ZUREREV4.5\VREL\ouinon.dcl"  ->  <root>/ouinon.dcl
//   "c:/zurerev4.5/chklist.dcl"       ->  <root>/chklist.dcl
//   "D:\lib\pt-1.dxf"                 ->  <root>/lib/pt-1.dxf
//   "dir\Sub\File.TXT"                ->  dir/Sub/File.TXT (or dir/sub/file.txt if that exists)
//
// <root> is two folders in one: the user's own folder, where what the user changes is written
// (code libraries, settings), and the installed files, which are only read. A file is read from
// the user's folder when it is there, else from the installed files; it is always written in
// the user's folder. With the environment variable ZUREREV_ROOT both are that one folder; without
// it the installed files are the support folder of the build and the user's folder is
// $XDG_CONFIG_HOME/zurerev (~/.config/zurerev by default); a local path among the installed
// files is then refused for writing.
// The installation folder "C:\ZUREREV4.5" and its support folder "VREL" both stand for <root>
// itself (everything ships in one folder here); any other path on a drive letter lives under
// <root>. "\" becomes "/". When a component does not exist as written, a name of the same
// letters in another case is looked for in its folder.
#pragma once

#include <string>
#include <string_view>

#include "compat/wintypes.h"

namespace zr {

// The folder of the installed files (no trailing "/"): ZUREREV_ROOT, else the build's support
// folder.
std::string installRoot();
// The user's own folder (no trailing "/"): ZUREREV_ROOT when set, else $XDG_CONFIG_HOME/zurerev
// (an absolute XDG_CONFIG_HOME only), else $HOME/.config/zurerev. Empty when no home folder is
// known. It need not exist yet.
std::string userFolder();
// The local path a path written the Windows way (or already local) is read from: on a drive
// letter, the user's copy when there is one, else the installed file, else where the user's
// copy would be (a new file is the user's). Never fails: a path that does not exist comes back
// mapped but otherwise as written.
std::string hostPath(std::string_view path);
// The local path a file is written at: on a drive letter, always in the user's folder (its
// missing folders made); otherwise hostPath's.
std::string hostWritePath(std::string_view path);
// Whether a path starts with a drive letter ("C:\\...", "d:/..."): written the Windows way, it
// is mapped below <root>.
bool isDrivePath(std::string_view path);
// Whether a path is a network path (\\serveur\partage\x): no file of this system, kept
// as given by hostPath and hostWritePath, and refused for writing (zr::writeRefusal).
bool isNetworkPath(std::string_view path);
// Whether a local path lies among the installed files: the support files while they are not
// the user's folder, and always the program's own (the folder of its executable and the "lib"
// beside it, the plug-ins'). Such a file is only ever read (a write, a move or a removal there
// is refused). Every symbolic link on the path is followed first, a dangling one included: a
// link of the user's folder naming an installed file that does not exist yet is refused too.
bool isInstalledFile(const std::string& local);
// `path` made absolute with every symbolic link on it followed, a dangling one included (the
// file it would create is the one its target names); empty when that fails or the links loop.
std::string settledPath(const std::string& path);
// `path` made absolute with its ".." taken as the system takes them: each goes up from where
// the links before it led, not from the name written before it ("lien/../a.tri" is beside
// the folder "lien" leads to). Without "..", the path as written, absolute and normal (links
// kept). `path` itself when it cannot be made absolute.
std::string resolvedPath(const std::string& path);
// Whether `path` has a ".." component (the system then reads it differently from its text
// when a link comes before it).
bool hasParentStep(std::string_view path);
// Whether the absolute, normal path `path` is `folder` or lies below it (compared by
// components, no link followed).
bool isInside(const std::string& path, const std::string& folder);
// Finds `name` in `folder` ignoring ASCII case; the exact name wins. Empty when absent.
std::string findNoCase(const std::string& folder, std::string_view name);
// Creates a new, empty, uniquely named file (mkstemp) in the temporary folder; its path in `path`.
bool makeTempFile(std::string& path, std::string_view prefix = "zr", std::string_view suffix = "");

}  // namespace zr

// Windows temporary-file calls. GetTempPathA gives the temporary folder with a trailing "/" and
// returns its length (0 when it does not fit `size`, nothing written then). GetTempFileNameA with
// `unique` 0 creates the file itself (safely, never guessing a free name) and returns a non-zero
// number, 0 on failure; `out` must hold MAX_PATH bytes.
DWORD GetTempPathA(DWORD size, char* buffer);
UINT GetTempFileNameA(const char* folder, const char* prefix, UINT unique, char* out);
// Copies a file (binary); with failIfExists an existing target is left alone and the call fails.
BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists);
inline BOOL CopyFile(const char* from, const char* to, BOOL failIfExists) { return CopyFileA(from, to, failIfExists); }
BOOL DeleteFileA(const char* path);
// Renames a file; with MOVEFILE_REPLACE_EXISTING an existing target is replaced in one step (the
// target is either the old file or the new one, never missing). FALSE when it fails, the files
// then as they were.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
BOOL MoveFileExA(const char* from, const char* to, DWORD flags);
