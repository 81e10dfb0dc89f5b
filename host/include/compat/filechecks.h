// The checks every file the system writes, removes or reads goes through: a write stays in the
// folder it belongs to and off the installed files, a removal takes nothing else, and a reader
// opens only a regular file, never waiting on a named pipe or a device.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zr {

// The one checked removal: the write checks first (never an installed file, nor past a link
// leading out of the file's folder), then only a regular file or a symbolic
// link is removed ("« P » n'est pas un fichier : suppression impossible" for a folder, a named
// pipe ...). False with the reason in `message` (the system's when the removal itself fails).
bool removeFile(const std::string& local, std::string* message = nullptr);

// Opens `local` for reading as a stream ("rb") when it is a regular file (links followed),
// without waiting on a named pipe that has no writer; null on failure, `message` saying why:
// "impossible d'ouvrir le fichier « P » : fichier ou dossier introuvable", "« P » est un
// dossier", "« P » n'est pas un fichier ordinaire".
std::FILE* openStreamForReading(const std::string& local, std::string* message = nullptr);
// Whether `local` names a regular file (links followed); when not, `message` says why as above.
// For readers that open the file in a way of their own afterwards.
bool isRegularFile(const std::string& local, std::string* message = nullptr);

// A log or journal written as it goes: `path` (a "C:\\..." path mapped as for every write)
// opened to add at its end (made when missing, with the usual mode) after the write checks; an
// empty name, a read-only file (whoever runs the program) and anything that is no regular file
// are refused, nothing waits on a named pipe. Null with the reason in `message`.
std::FILE* openForAppend(const std::string& path, std::string* message = nullptr);

}  // namespace zr
