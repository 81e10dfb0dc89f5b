// The ".mc" network file: a text file (Windows-1252) of known points and observations.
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
bool lireFichierMc(const char* chemin, reseauMoindresCarres& reseau, messagesCalcul& messages);
// The same on the bytes of a file.
bool lireTexteMc(std::string_view contenu, reseauMoindresCarres& reseau, messagesCalcul& messages);

// The summary of the data read that the least-squares dialog shows: the known points, the points
// to compute and every observation.
std::string texteDonnees(const reseauMoindresCarres& reseau);
