// The kernel's silent and default environments and its printf-style messages.
#include "mntRapport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "mntTriangles.h"

// Every environment that does not override `suivi` shares this one function-local silent tracker.
suiviCalcul& environnementMnt::suivi() {
  static suiviCalculMuet muet;
  return muet;
}

messagesCalcul& environnementMnt::messages() { return aucunMessage(); }

// One shared silent environment, built on first use; `environnementMntParDefaut` falls back to it.
environnementMnt& environnementMntMuet() {
  static environnementMnt muet;
  return muet;
}

namespace {

// Installed once where the program starts, before any model is built.
environnementMnt* environnementInstalle = nullptr;

}  // namespace

// Returns the silent environment until an environment is installed, and again after null is
// installed.
environnementMnt& environnementMntParDefaut() {
  return environnementInstalle != nullptr ? *environnementInstalle : environnementMntMuet();
}

void installerEnvironnementMntParDefaut(environnementMnt* environnement) { environnementInstalle = environnement; }

namespace {

// Formats in two passes: `vsnprintf` on a `va_copy` only measures the length, since the first pass
// consumes the list; the second pass writes into n + 1 bytes, and `resize` then drops the
// terminator. A format giving empty text or an error (n <= 0) sends nothing. For example, "%d"
// with 42 gives n = 2, a 3-byte buffer and the text "42".
void afficherListe(environnementMnt& environnement, const char* format, va_list args) {
  va_list copie;
  va_copy(copie, args);
  int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  if (n <= 0) return;
  std::string texte(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(texte.data(), texte.size(), format, args);
  texte.resize(static_cast<size_t>(n));
  environnement.messages().message(texte);
}

}  // namespace

void afficherMnt(environnementMnt& environnement, const char* format, ...) {
  va_list args;
  va_start(args, format);
  afficherListe(environnement, format, args);
  va_end(args);
}

void mntTriangles::mntAfficher(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  afficherListe(*environnement_, format, args);
  va_end(args);
}
