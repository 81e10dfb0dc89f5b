// The host's own side of path mapping: the installed files and the user's folder, links and
// ".." settled, names found ignoring case, temporary files.
#pragma once

#include "compat/paths.h"

namespace zr {

// The folder of the installed files (no trailing "/"): ZUREREV_ROOT, else the build's support
// folder.
std::string installRoot();
// The user's own folder (no trailing "/"): ZUREREV_ROOT when set, else $XDG_CONFIG_HOME/zurerev
// (an absolute XDG_CONFIG_HOME only), else $HOME/.config/zurerev. Empty when no home folder is
// known. It need not exist yet.
std::string userFolder();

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
