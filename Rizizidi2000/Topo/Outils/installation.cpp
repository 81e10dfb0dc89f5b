// The installation folder and the paths inside it.
#include "installation.h"

#include <cstdlib>
#include <cstring>

// A malloc copy, terminator included, to be released with free. Null for a null text or a failed
// allocation.
char* dupliquerChaine(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t taille = std::strlen(text) + 1;
  char* copie = static_cast<char*>(std::malloc(taille));
  if (copie != nullptr) std::memcpy(copie, text, taille);
  return copie;
}

const char* repertoireInstallation() { return "C:\\ZUREREV4.5"; }

int formerCheminInstallation(const char* relative, CString& out) {
  // A null relative path yields the folder followed by a backslash; the result is always 1.
  out.Format("%s\\%s", repertoireInstallation(), relative != nullptr ? relative : "");
  return 1;
}

CString cheminInstallation(const char* relative) {
  CString chemin;
  formerCheminInstallation(relative, chemin);
  return chemin;
}

int copierCheminInstallation(const char* relative, char* buffer, int size) {
  const CString chemin = cheminInstallation(relative);
  // The buffer needs room for the terminator: a 20-character path needs a size of at least 21.
  // Otherwise the result is 0 and the buffer is left untouched.
  if (buffer == nullptr || chemin.GetLength() > size - 1) return 0;
  std::memcpy(buffer, chemin.GetString(), chemin.GetLength() + 1);
  return 1;
}
