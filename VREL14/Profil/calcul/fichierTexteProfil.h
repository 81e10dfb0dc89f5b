// Text files the profiles hand to other programs (".PL", ".PRV"): Windows-1252 with CR LF line
// ends, as those programs read them, always written through a temporary file that takes the
// target's place only once complete, so a failed write leaves the former file as it was.
#pragma once

#include <string>

#include "compat/cstring.h"

// The file replaced by these lines, each followed by a line end. False when it cannot be
// written, `raison` then naming the file and the system's reason.
bool ecrireFichierTexte(const char* chemin, const CStringArray& lignes, std::string* raison = nullptr);
// `texte` (UTF-8, "\n" line ends) appended to the file's content (a new file when there is
// none), on a line of its own: after a last line without its line end, one is put first unless
// `texte` starts with one. False when the file cannot be written, or exists and cannot be read (it is then left as
// it was rather than replaced by the new text alone).
bool ajouterAuFichierTexte(const char* chemin, const std::string& texte);
// The file's whole content as it is on disk (Windows-1252, CR LF); true with an empty content
// when there is no such file, false when it exists and cannot be read.
bool lireFichierTexte(const char* chemin, std::string& octets);
