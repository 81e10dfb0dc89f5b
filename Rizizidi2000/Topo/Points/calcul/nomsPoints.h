// The order of point names shown in lists: P2 before P10.
#pragma once

// Each name is split into a prefix (the leading characters that are not digits), a number (the
// digits after it) and a suffix (the rest). Names equal ignoring case give 0; a name without
// prefix comes after one with a prefix; then the prefixes compare ignoring case (any sign), the
// numbers as integers (-1 or 1, an empty number being 0), and last the suffixes ignoring case.
int comparerNomsPoints(const char* a, const char* b);
