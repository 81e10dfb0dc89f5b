// Ordering point names by prefix, number and suffix.
#include "nomsPoints.h"

#include <string_view>

#include "compat/cstring.h"

namespace {

// The three parts of a name as comparerNomsPoints weighs them; `chiffres` views the text given to
// decouper, so it is valid only while that name is.
struct nomDecoupe {
  CString prefixe;
  std::string_view chiffres;  // without leading zeros
  CString suffixe;
};

bool chiffre(char c) { return c >= '0' && c <= '9'; }

nomDecoupe decouper(const char* nom) {
  const std::string_view texte(nom != nullptr ? nom : "");
  // "A3b" splits as prefix "A", digits "3", suffix "b"; "007X" as no prefix, digits "7", suffix
  // "X"; a run of zeros alone leaves no digits, which compare as 0.
  size_t i = 0;
  while (i < texte.size() && !chiffre(texte[i])) ++i;
  size_t fin = i;
  while (fin < texte.size() && chiffre(texte[fin])) ++fin;
  std::string_view chiffres = texte.substr(i, fin - i);
  while (!chiffres.empty() && chiffres.front() == '0') chiffres.remove_prefix(1);
  return {CString(texte.substr(0, i)), chiffres, CString(texte.substr(fin))};
}

// Digit strings of any length compare as the integers they write, without overflow.
int comparerNombres(std::string_view a, std::string_view b) {
  // Leading zeros are gone, so a longer string is the larger number: "10" beats "9" by size alone.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int comparerNomsPoints(const char* a, const char* b) {
  // "P01" and "P1" are not equal here, yet give 0 further down, both numbers being "1".
  if (CString(a).CompareNoCase(b) == 0) return 0;
  const nomDecoupe na = decouper(a);
  const nomDecoupe nb = decouper(b);
  // A name starting with a digit has no prefix, so "12" comes after "A99".
  if (na.prefixe.IsEmpty() != nb.prefixe.IsEmpty()) return na.prefixe.IsEmpty() ? 1 : -1;
  if (const int c = na.prefixe.CompareNoCase(nb.prefixe); c != 0) return c;
  if (const int c = comparerNombres(na.chiffres, nb.chiffres); c != 0) return c;
  return na.suffixe.CompareNoCase(nb.suffixe);
}
