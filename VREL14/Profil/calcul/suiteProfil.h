// suiteProfil: what another module keeps with each work profile and stores in the profile's
// record, in two parts: the head right after the profile's name, the rest right after its
// stations. The profile owns it and hands it the record's stores at those two places; it knows
// nothing else of it.
//
// Every profile needs one before its record is read or written: the module that keeps it offers
// one call that installs the maker (installerFabriqueSuiteProfil), which every program storing
// profiles makes at its start (the cross sections' installerEtudesPtrav: the terrain plug-in's
// start, the test programs' fixtures); each profile made afterwards gets its part at once.
#pragma once

#include <cstdint>
#include <memory>

#include "marqueModification.h"

class ecrivainChaine;
class ecrivainFichier;
class lecteurChaine;
class lecteurFichier;
class messagesCalcul;
class profilTravail;

class suiteProfil {
 public:
  virtual ~suiteProfil() = default;

  // What the profile's vider() empties with it.
  virtual void vider() = 0;

  // The stamp of the part's last change (marqueModification): its modifiers raise it; the
  // profile's stamps hold it.
  uint64_t marque() const { return marque_.valeur(); }

  // The head of the record: false when it could not be written or read.
  virtual bool ecrireTete(ecrivainFichier& e) const = 0;
  virtual bool ecrireTete(ecrivainChaine& e) const = 0;
  virtual bool lireTete(lecteurFichier& l) = 0;
  virtual bool lireTete(lecteurChaine& l) = 0;

  // The end of the record. Writers: `progression` (when given) hears what is being saved,
  // `refus` which item could not be written (profilTravail::refuserEnregistrement); 1 when written.
  // Readers: 0 at the first item missing, of another kind or with an implausible count.
  virtual int ecrireFin(ecrivainFichier& e, const profilTravail& profil, messagesCalcul* progression,
                        messagesCalcul* refus) const = 0;
  virtual int ecrireFin(ecrivainChaine& e, const profilTravail& profil, messagesCalcul* progression,
                        messagesCalcul* refus) const = 0;
  virtual int lireFin(lecteurFichier& l, const profilTravail& profil) = 0;
  virtual int lireFin(lecteurChaine& l, const profilTravail& profil) = 0;

 protected:
  // The part changed, or may change: a modifier was handed out.
  void noterModification() { marque_.noter(); }

 private:
  marqueModification marque_;
};

// Makes the part kept with a new profile (its type and name already set).
using fabriqueSuiteProfil = std::unique_ptr<suiteProfil> (*)(const profilTravail& profil);
// The maker every profile made from now on calls; null: none (such a profile's record can be
// neither written nor read).
void installerFabriqueSuiteProfil(fabriqueSuiteProfil fabrique);
