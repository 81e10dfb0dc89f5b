// A file written beside its target and put in the target's place only once written whole, so
// that a failed save leaves the former file as it was (never deleted, never truncated).
#pragma once

#include <string>

class fichierRemplace {
 public:
  // Creates the new file beside `cible` (its name followed by ".~" and a number).
  explicit fichierRemplace(const char* cible);
  // A file not validated is removed.
  ~fichierRemplace();
  fichierRemplace(const fichierRemplace&) = delete;
  fichierRemplace& operator=(const fichierRemplace&) = delete;

  // The descriptor to write to; -1 when the file could not be created.
  int fd() const { return fd_; }
  // Closes the file and, when `ecrit` holds and the close succeeded, renames it over the target.
  // True when the target now holds the new content; otherwise the new file is removed.
  bool valider(bool ecrit);

 private:
  std::string cible_;
  std::string chemin_;
  int fd_ = -1;
  bool fini_ = false;
};
