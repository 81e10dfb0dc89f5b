// Typed numbers.
#include "valeurSaisie.h"

#include <charconv>
#include <cmath>
#include <cstring>

// Skips leading blanks and tabs, then takes the sign itself, because from_chars refuses a leading
// '+'. It parses the rest in general format, independent of the locale, and negates the result at
// the end. A parse error, or a result that is infinite or NaN, gives 0.
double valeurSaisie(const char* texte) {
  if (texte == nullptr) return 0.0;
  const char* debut = texte;
  while (*debut == ' ' || *debut == '\t') ++debut;
  const bool negatif = *debut == '-';
  if (*debut == '+' || *debut == '-') ++debut;
  double v = 0.0;
  const auto r = std::from_chars(debut, debut + std::strlen(debut), v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return negatif ? -v : v;
}
