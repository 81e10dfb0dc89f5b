// Texts padded to a width in characters.
#include "texteAligne.h"

#include <string>

int nombreCaracteres(const char* texte) {
  int n = 0;
  for (const char* p = texte != nullptr ? texte : ""; *p != '\0'; ++p) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes,
    // counts as one character; a null text counts as empty.
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
  }
  return n;
}

CString alignerADroite(const char* texte, int largeur) {
  const int manque = largeur - nombreCaracteres(texte);
  // The shortfall in blanks: "ab" at width 5 gets three, and a text already at or past the width
  // gets none.
  std::string aligne(manque > 0 ? static_cast<size_t>(manque) : 0u, ' ');
  aligne += texte != nullptr ? texte : "";
  return CString(aligne.c_str());
}
