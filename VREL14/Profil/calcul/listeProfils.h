// listeProfils: the work profiles of a drawing's data set and which of them is current. Every
// profile command works on "the current profile" of the current drawing's list.
#pragma once

#include "compat/afxtempl.h"
#include "identifiant.h"
#include "parametresNumerotation.h"

class CResbuf;
class messagesCalcul;
class profilTravail;

class listeProfils {
 public:
  listeProfils() = default;
  ~listeProfils() { supprimerTout(); }
  listeProfils(const listeProfils&) = delete;
  listeProfils& operator=(const listeProfils&) = delete;

  int nbProfils() const { return profils.GetSize(); }
  // Profile i; null outside [0, nbProfils()).
  profilTravail* getProfil(int i) const { return i >= 0 && i < nbProfils() ? profils.GetAt(i) : nullptr; }
  // The profile at the current index; null when the index names none.
  profilTravail* getProfilCourant() const { return getProfil(indiceCourant); }
  // The first profile with that identifier; null when none.
  profilTravail* trouverParId(const identifiant& id) const;
  // The first profile that bears the name a new profile named `nom` would bear (its first 25
  // characters); null when none.
  profilTravail* trouverParNom(const char* nom) const;
  // A new profile (name, type, a copy of the numbering settings) appended and made current; its
  // index.
  int ajouterProfil(const char* nom, int type, const parametresNumerotation& numerotation = parametresNumerotation());
  // Deletes profile i (the following ones move down); a profile before the current one keeps
  // the same profile current. Nothing for an index out of range.
  void supprimerProfil(int i);
  // Current index -1, every profile deleted, the array emptied.
  void supprimerTout();
  // Exchanges the content of two lists (profiles and current index).
  void echanger(listeProfils& autre);


  // Current index ('i' / 90), count ('i' / 90), then each profile's record. The file writer
  // passes `messages` to the profiles, as does the chain writer to name what it could not write.
  // Readers read the profiles aside and replace the list only when every one was read (0
  // otherwise, the list as it was).
  int SaveToFile(int fd, messagesCalcul* messages = nullptr) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb, messagesCalcul* messages = nullptr) const;
  int LoadFromXrecord(CResbuf& rb);

  CArray<profilTravail*, profilTravail*> profils;
  int indiceCourant = -1;

 private:
  template <class Lecteur>
  int lire(Lecteur& l);
};
