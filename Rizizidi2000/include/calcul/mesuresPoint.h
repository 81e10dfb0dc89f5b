// The sizes and the "no altitude" value of a survey point's fields, shared by the point record and
// the computations on point names.
#pragma once

// An altitude of exactly this value means that the point has none.
constexpr double kSansAltitude = 1e38;
// A point name holds at most this many characters (UTF-8 in memory) ...
constexpr int kCaracteresNomPoint = 9;
// ... in a field long enough for nine characters of four bytes and the terminating zero.
constexpr int kOctetsNomPoint = 4 * kCaracteresNomPoint + 1;
// A name is stored in the drawing as 10 bytes: up to nine Windows-1252 characters, then zeros.
constexpr int kOctetsNomStocke = 10;
