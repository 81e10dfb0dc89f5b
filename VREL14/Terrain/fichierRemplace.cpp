// Files replaced only by a complete new version.
#include "fichierRemplace.h"

#include <cerrno>

#include "compat/io.h"
#include "compat/paths.h"

fichierRemplace::fichierRemplace(const char* cible) : cible_(cible != nullptr ? cible : "") {
  if (cible_.empty()) return;
  for (int k = 1; k < 1000; ++k) {
    chemin_ = cible_ + ".~" + std::to_string(k);
    fd_ = _open(chemin_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd_ >= 0 || errno != EEXIST) return;
  }
}

fichierRemplace::~fichierRemplace() {
  if (!fini_) valider(false);
}

bool fichierRemplace::valider(bool ecrit) {
  if (fd_ < 0 || fini_) return false;
  fini_ = true;
  const bool ferme = _close(fd_) == 0;
  if (ecrit && ferme && MoveFileExA(chemin_.c_str(), cible_.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(chemin_.c_str());
  return false;
}
