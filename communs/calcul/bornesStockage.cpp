// The bounds of stored names: characters counted in UTF-8.
#include "bornesStockage.h"

#include <cstring>
#include <string>

int nombreCaracteresUtf8(const char* texte) {
  int n = 0;
  for (const char* c = texte != nullptr ? texte : ""; *c != '\0'; ++c)
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++n;
  return n;
}

CString nomStockableCoupe(const CString& nom) {
  const char* texte = nom.GetString();
  int n = 0;
  size_t fin = 0;
  for (; texte[fin] != '\0'; ++fin) {
    // The loop breaks at the lead byte of the character after the last one kept. With a limit of
    // 3, "abcd" stops at 'd' (fin = 3). A continuation byte never breaks the loop, so a multi-byte
    // character is kept whole or dropped whole.
    if ((static_cast<unsigned char>(texte[fin]) & 0xC0) != 0x80 && n++ == kLongueurMaxNomStocke) break;
  }
  return CString(std::string(texte, fin).c_str());
}
