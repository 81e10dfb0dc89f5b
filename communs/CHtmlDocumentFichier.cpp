// The HTML listing page written to its file.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "CHtmlDocumentFichier.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "compat/replacefile.h"
#include "ed/output.h"
#include "ui/commdlg.h"

namespace {

bool ecrirePage(std::FILE* f, const CHtmlDocument& d) {
  const std::string page = d.page();
  return std::fwrite(page.data(), 1, page.size(), f) == page.size() && std::fflush(f) == 0 &&
         fsync(fileno(f)) == 0;
}

int echec() {
  AfxMessageBox("Erreur création de fichier html", MB_OK | MB_ICONWARNING);
  return 0;
}

}  // namespace

int ecrirePageHtml(CHtmlDocument& document) {
  CString& fileName = document.fileName;
  // A temporary file is used when asked or when no name is set, and its name is then written back
  // into document.fileName for the caller.
  const bool temporaire = document.useTempFile || fileName.IsEmpty();
  if (temporaire) {
    char dossier[512];
    char nom[1024];
    // If either call fails, the name is cleared so that no stale path is left.
    if (GetTempPathA(sizeof dossier - 1, dossier) == 0 || GetTempFileNameA(dossier, "_KRVN", 0, nom) == 0) {
      fileName.Empty();
      return echec();
    }
    fileName = nom;
  }
  // A failure never leaves a partial page in place (nor the reserved temporary name).
  const std::string destination = zr::hostWritePath(fileName.GetString());
  zr::ReplacementFile page(destination);
  std::FILE* f = page.open();
  // A short write, or a failed flush or sync, is noted on the replacement file before commit;
  // fsync makes the page reach disk before it is moved into place.
  if (f != nullptr && !ecrirePage(f, document)) page.noteWriteFailure();
  if (f == nullptr || !page.commit()) {
    acutPrintf("\nPage HTML non écrite : %s", page.message().c_str());
    if (temporaire) {
      // The temporary name reserved above is removed as well.
      zr::removeFile(destination);
      fileName.Empty();
    }
    return echec();
  }
  return 1;
}
