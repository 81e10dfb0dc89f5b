// affectationsPtrav: which cross-section type applies from which chainage of a work profile. All
// the types belong to one model (a cross-section type model, or for a road profile the default
// model "Profils Routes" whose "types" are the profile's road parameter sets); the entries are
// kept in ascending chainage order, two of them never closer than 1e-5:
//
//   pk:    0            50                120
//          | type A     | type B           | type C ->
//
// Chainages used as keys are floored: to 1e-8 when an entry is looked up, to 1e-6 when a type is
// assigned (the entry then holds what its record gives back), when read back and when a bracket
// or a nearest entry is searched (plancherChainage).
#pragma once

#include "compat/afxtempl.h"
#include "identifiant.h"

class CResbuf;
class messagesCalcul;

// Two chainages closer than this name the same entry.
constexpr double kToleranceAffectation = 1e-5;

// pk floored to a multiple of 1 / echelle (echelle 1e8 or 1e6). A value lying within a few units
// in the last place of a multiple is that multiple, and the result is the nearest double to it:
// 0.29 stays 0.29 (not 0.28999999), the decimal the person typed, though 0.29 x 1e8 computes
// just below 29000000. A chainage too large to be multiplied by echelle is returned as it is.
double plancherChainage(double pk, double echelle);

// One entry: from chainage `pk` on, the type `idType` (-1 none) applies.
class affectPtrav {
 public:
  affectPtrav() = default;
  affectPtrav(double chainage, const identifiant& type) : pk(chainage), idType(type) {}

  double getPk() const { return pk; }
  identifiant getIdType() const { return idType; }
  void setIdType(const identifiant& type) { idType = type; }

  double pk = 0.0;
  identifiant idType{-1};
};

class affectationsPtrav {
 public:
  affectationsPtrav() = default;
  affectationsPtrav(const affectationsPtrav&) = delete;
  affectationsPtrav& operator=(const affectationsPtrav&) = delete;

  // Assigns `type` from pk (floored to 1e-6, as a record gives it back): the entry within 1e-5 is
  // replaced (its chainage becomes pk), otherwise the entry is inserted at its place. The model is taken when there is
  // none; a type of another model is refused (-1, nothing changes). The number of entries.
  int affecter(double pk, const identifiant& modele, const identifiant& type);
  // pk floored to 1e-8: true with the index of the entry within 1e-5, else false with the index
  // that keeps the order (0 for an empty list).
  bool chercher(double pk, int* index) const;
  // Removes the entry nearest to pk (floored to 1e-6; the lowest index on a tie); an emptied list
  // has no model any more. False when the list is empty.
  bool supprimerProche(double pk);
  // The entries around pk (floored to 1e-6): before the first or from the last entry on, or with
  // one entry, both sides are that entry at pk itself; otherwise the last entry before pk and the
  // first at or after it, with their chainages. False (outputs untouched) when empty.
  bool getEncadrement(double pk, identifiant* typeAvant, double* pkAvant, identifiant* typeApres,
                      double* pkApres) const;

  int nbAffect() const { return items.GetSize(); }
  // Entry i; null outside [0, nbAffect()).
  const affectPtrav* getAt(int i) const;
  affectPtrav* getAt(int i);
  // Removes entry i (an index out of range is ignored); the model stays.
  void supprimerAt(int i);
  void supprimerPremier() { supprimerAt(0); }
  void supprimerDernier() { supprimerAt(nbAffect() - 1); }
  // Removes every entry; the model stays.
  void vider() { items.RemoveAll(); }

  // Takes `modele` when it is the current one, when the list is empty or has none; otherwise
  // keeps the current one, says "\nAttention changement de classe !!!\nEst ce correct ???" (when
  // given messages) and returns false.
  bool setModele(const identifiant& modele, messagesCalcul* messages = nullptr);
  // The model: none when the list is empty, whatever it held.
  identifiant getModele() const;
  // The model identifier as held.
  identifiant getIdModele() const { return idModele; }

  // Records: model ('e' / 91), count ('i' / 90), then per entry its type ('e' / 91) and
  // chainage ('d' / 40). Readers take chainages floored to 1e-6 and sort the entries by
  // chainage (a stored list out of order is put back in order); the list changes only when the
  // whole record was read (0 otherwise).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Modele %d", "%d Ptrav Mis en place {", then per entry its block, to the debug file.
  void dump(int niveau) const;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);

  CArray<affectPtrav> items;
  identifiant idModele{-1};
};
