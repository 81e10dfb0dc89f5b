// The checks as the host's own code runs them: why a write is refused, a descriptor opened only
// on a regular file, a text added to a log.
#pragma once

#include <string>
#include <string_view>

#include "compat/filechecks.h"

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

// Opens `local` for reading when it is a regular file (links followed), without waiting on a
// named pipe that has no writer: its descriptor (close-on-exec, blocking), or -1 with errno set
// (EISDIR for a folder, ENXIO for anything else that is no regular file) and `message` saying
// why: "impossible d'ouvrir le fichier « P » : fichier ou dossier introuvable", "« P » est un
// dossier", "« P » n'est pas un fichier ordinaire" (openStreamForReading's way).
int openForReading(const std::string& local, std::string* message = nullptr);

// Adds `text` at the end of `local` through openForAppend; false with the reason in `message`.
bool appendToFile(const std::string& local, std::string_view text, std::string* message = nullptr);

}  // namespace zr
