// A terrain or project file written beside its target and put in the target's place only once
// written whole, through the host's safe replacement: a failed save leaves the former file as it
// was (never deleted, never truncated), and a refusal or a failure says why in French.
#pragma once

#include <memory>
#include <string>

#include "compat/replacefile.h"

class fichierRemplace {
 public:
  // Creates the new file beside `cible` (the host's temporary file, whose leftovers of killed
  // writers the host removes; nothing else of the folder is touched).
  explicit fichierRemplace(const char* cible);
  fichierRemplace(const fichierRemplace&) = delete;
  fichierRemplace& operator=(const fichierRemplace&) = delete;

  // The descriptor to write to, buffered (compat/io.h: a failed write may be reported by a
  // later call, and valider() then fails); -1 when the file could not be created (message()
  // says why).
  int fd() const { return fd_; }
  // A write to fd() failed: errno says why; valider() then fails.
  void echecEcriture();
  // When `ecrit` holds, makes the new file the target; true when the target now holds the new
  // content. Otherwise (or when that fails) the new file is removed and the target left alone.
  bool valider(bool ecrit);
  // Why the file was refused or not written ("« m.TRI » est en lecture seule : enregistrement
  // refusé", "erreur d'écriture du fichier « m.DAT » : plus de place sur le disque" ...).
  const std::string& message() const { return message_; }

 private:
  std::unique_ptr<zr::ReplacementFile> fichier_;
  std::string message_;
  int fd_ = -1;
  bool fini_ = false;
};
