// The checks every file the system writes, removes or reads goes through: a write stays in the
// folder it belongs to and off the installed files, a removal takes nothing else, and a reader
// opens only a regular file, never waiting on a named pipe or a device.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zr {

// What a refused action is called at the end of its message.
enum class FileAction { Save, Remove };

// Why the local path `local` (already mapped, compat/paths.h) may not be written or removed, in
// French; empty when it may:
//  - a network path (\\serveur\partage\x, zr::isNetworkPath);
//  - among the installed files (isInstalledFile): "« P » fait partie des fichiers installés, qui
//    ne sont que lus : enregistrement refusé" ("suppression refusée");
//  - a symbolic link on the way leads out of the folder the file belongs to: the user's folder
//    for a path inside it (a "C:\..." path, a linked folder of it included), else the folder the
//    path names: "« LIEN » est un lien symbolique vers « CIBLE », hors du dossier « D » :
//    enregistrement refusé". A write follows a link of the file itself, dangling or not; a
//    removal takes the link itself, so only the links of its folders count.
std::string writeRefusal(const std::string& local, FileAction action = FileAction::Save);

// The one checked removal: writeRefusal(Remove) first, then only a regular file or a symbolic
// link is removed ("« P » n'est pas un fichier : suppression impossible" for a folder, a named
// pipe ...). False with the reason in `message` (the system's when the removal itself fails).
bool removeFile(const std::string& local, std::string* message = nullptr);

// Opens `local` for reading when it is a regular file (links followed), without waiting on a
// named pipe that has no writer: its descriptor (close-on-exec, blocking), or -1 with errno set
// (EISDIR for a folder, ENXIO for anything else that is no regular file) and `message` saying
// why: "impossible d'ouvrir le fichier « P » : fichier ou dossier introuvable", "« P » est un
// dossier", "« P » n'est pas un fichier ordinaire".
int openForReading(const std::string& local, std::string* message = nullptr);
// The same as a stream ("rb"); null on failure.
std::FILE* openStreamForReading(const std::string& local, std::string* message = nullptr);
// Whether `local` names a regular file (links followed); when not, `message` says why as above.
// For readers that open the file in a way of their own afterwards.
bool isRegularFile(const std::string& local, std::string* message = nullptr);

// A log or journal written as it goes: `path` (a "C:\\..." path mapped as for every write)
// opened to add at its end (made when missing, with the usual mode) after the write checks; an
// empty name, a read-only file (whoever runs the program) and anything that is no regular file
// are refused, nothing waits on a named pipe. Null with the reason in `message`.
std::FILE* openForAppend(const std::string& path, std::string* message = nullptr);
// Adds `text` at the end of `local` through openForAppend; false with the reason in `message`.
bool appendToFile(const std::string& local, std::string_view text, std::string* message = nullptr);

}  // namespace zr
