// Terrain and project files replaced only by a complete new version.
#include "fichierRemplace.h"

#include "compat/io.h"
#include "compat/paths.h"

fichierRemplace::fichierRemplace(const char* cible) {
  if (cible == nullptr || *cible == '\0') {
    message_ = "nom de fichier vide";
    return;
  }
  fichier_ = std::make_unique<zr::ReplacementFile>(zr::hostWritePath(cible));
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
