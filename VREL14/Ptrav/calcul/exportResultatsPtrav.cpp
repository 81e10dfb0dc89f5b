// The results table of a computed set written to a text file for the office, with Windows line
// ends (the clipboard's copy, the same text: ../sortiesResultats.cpp).
#include <string>

#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "compat/replacefile.h"

namespace {

// The text with Windows line ends.
std::string avecCrLf(const CString& texte) {
  std::string s;
  s.reserve(static_cast<size_t>(texte.GetLength()) + 64);
  for (const char c : texte.str()) {
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

}  // namespace

bool ensemblePtravCalcules::exporterResultats(const CArray<elementACalculer>& aCalculer,
                                              const std::string& chemin, std::string* raison,
                                              const listePointsCotes* stations) const {
  // Written whole beside the file, then put in its place: a failed write leaves the former file.
  return zr::replaceFileContent(chemin, avecCrLf(texteResultats(aCalculer, stations)), raison);
}
