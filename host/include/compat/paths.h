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

// The local path a path written the Windows way (or already local) is read from: on a drive
// letter, the user's copy when there is one, else the installed file, else where the user's
// copy would be (a new file is the user's). Never fails: a path that does not exist comes back
// mapped but otherwise as written.
std::string hostPath(std::string_view path);
// The local path a file is written at: on a drive letter, always in the user's folder (its
// missing folders made); otherwise hostPath's.
std::string hostWritePath(std::string_view path);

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
