// The results table of a computed set sent to the clipboard for a spreadsheet: the same text as
// the file export (ensemblePtravCalcules::exporterResultats), with plain line ends.
#include <cstring>

#include "Ptrav/sortiesResultats.h"

#include "Ptrav/calcul/elementsCalculCotation.h"
#include "ui/commdlg.h"

bool copierResultatsPtrav(const ensemblePtravCalcules& ensemble, const CArray<elementACalculer>& aCalculer,
                          const listePointsCotes* stations) {
  const CString texte = ensemble.texteResultats(aCalculer, stations);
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
