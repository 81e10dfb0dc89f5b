// The results table of a computed set sent out: to a text file for the office, to the clipboard
// for a spreadsheet. Both carry the same text; only the line ends differ.
#include <cstring>
#include <string>

#include "compat/replacefile.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "ui/commdlg.h"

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
                                              const std::string& chemin, std::string* raison) const {
  // Written whole beside the file, then put in its place: a failed write leaves the former file.
  return zr::replaceFileContent(chemin, avecCrLf(texteResultats(aCalculer)), raison);
}

bool ensemblePtravCalcules::copierResultats(const CArray<elementACalculer>& aCalculer) const {
  const CString texte = texteResultats(aCalculer);
  if (!OpenClipboard(nullptr)) return false;
  bool copie = false;
  const size_t taille = static_cast<size_t>(texte.GetLength()) + 1;
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, taille);
  void* octets = bloc != nullptr ? GlobalLock(bloc) : nullptr;
  if (octets != nullptr) {
    std::memcpy(octets, texte.GetString(), taille);
    GlobalUnlock(bloc);
    // Emptied only once the new text is ready: a failure keeps what the clipboard held.
    copie = EmptyClipboard() && SetClipboardData(CF_TEXT, bloc) != nullptr;
  }
  if (!copie && bloc != nullptr) GlobalFree(bloc);
  CloseClipboard();
  return copie;
}
