// listeProfils: the work profiles of a drawing's data set with the current index. The profiles
// themselves (their alignments, stations and cross sections) come in a later version of the
// plug-in: until then the list stays empty, and its records hold the current index and a count
// of 0.
#pragma once

#include "compat/afxtempl.h"

class CResbuf;

// A work profile; the list owns and deletes it.
class profilTravail {
 public:
  virtual ~profilTravail() = default;
};

class listeProfils {
 public:
  listeProfils() = default;
  ~listeProfils() { supprimerTout(); }
  listeProfils(const listeProfils&) = delete;
  listeProfils& operator=(const listeProfils&) = delete;

  int nbProfils() const { return profils.GetSize(); }
  profilTravail* getProfil(int i) const { return profils.GetAt(i); }
  // Current index -1, every profile deleted, the array emptied.
  void supprimerTout();
  // Exchanges the content of two lists (profiles and current index).
  void echanger(listeProfils& autre);

  // Current index ('i' / 90), count ('i' / 90), then each profile. A list holding profiles is
  // refused (0) by this version, which cannot write them; a stored list of profiles is refused
  // by the readers, which leave the list empty.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  CArray<profilTravail*, profilTravail*> profils;
  int indiceCourant = -1;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
