// Terrain and project files replaced only by a complete new version.
#include "fichierRemplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "compat/io.h"
#include "compat/paths.h"

namespace {

// "NAME.~N" files of the former writer, untouched for the stale delay: its saves were killed.
void supprimerAnciensTemporaires(const std::string& cible) {
  for (int k = 1; k < 1000; ++k) {
    const std::string ancien = cible + ".~" + std::to_string(k);
    struct stat st {};
    if (::lstat(ancien.c_str(), &st) != 0) {
      if (k > 9) return;  // the former writer took the first free number: a gap ends the run
      continue;
    }
    if (S_ISREG(st.st_mode) && std::time(nullptr) - st.st_mtime >= zr::kStaleTemporarySeconds) ::unlink(ancien.c_str());
  }
}

}  // namespace

fichierRemplace::fichierRemplace(const char* cible) {
  if (cible == nullptr || *cible == '\0') {
    message_ = "nom de fichier vide";
    return;
  }
  fichier_ = std::make_unique<zr::ReplacementFile>(zr::hostWritePath(cible));
  supprimerAnciensTemporaires(fichier_->target());
  if (fichier_->open() != nullptr) fd_ = fichier_->descriptor();
  // Records go out value by value: buffered, they reach the system 64 KiB at a time (valider
  // sends the rest before the file takes the target's place).
  if (fd_ >= 0) zrBufferDescriptor(fd_);
  message_ = fichier_->message();
}

void fichierRemplace::echecEcriture() {
  if (fichier_ == nullptr) return;
  fichier_->noteWriteFailure();
  message_ = fichier_->message();
}

bool fichierRemplace::valider(bool ecrit) {
  if (fd_ < 0 || fini_) return false;
  fini_ = true;
  const bool fait = ecrit && fichier_->commit();
  if (ecrit) message_ = fichier_->message();
  fichier_.reset();  // an uncommitted new file goes with it
  return fait;
}
