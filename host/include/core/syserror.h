// The system's error numbers (errno) in French, for messages about files.
#pragma once

#include <string>

namespace zr {

// "fichier ou dossier introuvable", "permission refusée" ...; "erreur système N" for a number
// without a text of its own.
std::string systemErrorText(int errnum);

}  // namespace zr
