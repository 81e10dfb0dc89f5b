// The ".mc" network file: a text file of known points and observations, in Windows-1252, or in
// UTF-8 (after a byte-order mark, or when all its bytes are UTF-8 and some are not ASCII).
//
//   * comment (and empty lines)
//   XYZ                                   known points follow: NAME X Y [Z]
//   OBS                                   observations follow:
//   ANGLES GRADES | DEGRES | RADIANS      the unit of the angles read next (grades at the start)
//   STATION REFERENCE TARGET ANGLE [DISTANCE [DZ [P_ANGLE [P_DIST [P_DZ]]]]]
//
// Tokens are separated by blanks, tabs, ":" and "="; a double-quoted run is one token; keywords
// and names are read in capitals. A reference "NORD" makes the angle a bearing; a station or a
// target "NORD" makes the line one that is skipped. A measurement or a
// weight that is no number ("-") is left out (a weight left out comes from the formulas).
#pragma once

#include <string>
#include <string_view>

#include "reseauMoindresCarres.h"
#include "suiviCalcul.h"

// How the text of a file is read: Windows-1252; UTF-8 found valid; UTF-8 after its byte-order
// mark; a byte-order mark before bytes that are no UTF-8, read as Windows-1252.
enum class encodageMc { windows1252, utf8, utf8Marque, marqueSansUtf8 };

// A network file larger than this is refused (a network of 100,000 observations takes 8 MB).
constexpr long kTailleMaxFichierMc = 64L * 1024 * 1024;
// A line longer than this (in bytes) makes the file unreadable: no network line is that long.
constexpr size_t kLongueurMaxLigneMc = 4096;

// Reads the ".mc" file at `chemin` into `reseau`: its points and observations are replaced and
// the marks of its computations cleared; its weight formulas stay. When the file cannot be opened,
// is too large, holds a line that is too long or a zero byte, or gives neither point nor
// observation (an empty file), a message says so and the network is left as it was; the result
// is then false. Lines that match nothing of their section are skipped
// and counted in one message; a known point given twice keeps its first line (a message names the
// others).
// `encodage` (when given) receives how the text was read.
bool lireFichierMc(const char* chemin, reseauMoindresCarres& reseau, messagesCalcul& messages,
                   encodageMc* encodage = nullptr);
// The same on the bytes of a file.
bool lireTexteMc(std::string_view contenu, reseauMoindresCarres& reseau, messagesCalcul& messages,
                 encodageMc* encodage = nullptr);
// How a file read in `encodage` was read, for the person: "" for Windows-1252 (the files' own
// encoding), else the encoding and why ("UTF-8 (marque d'ordre des octets en tête)").
std::string texteEncodageMc(encodageMc encodage);

// The summary of the data read that the least-squares dialog shows: the known points, the points
// to compute and every observation.
std::string texteDonnees(const reseauMoindresCarres& reseau);
