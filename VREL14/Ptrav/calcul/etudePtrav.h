// etudePtrav: the cross-section study of a work profile, kept with the profile as its suiteProfil:
// the cross-section types (or road parameter sets) assigned along the axis, the road sets of a
// road profile, the surfaces and title lines asked of the cross sections, and the computed cross
// sections. Its record lies inside the profile's: the assignment after the profile's name; the
// surfaces, title lines, road sets (a road profile only) and computed cross sections after its
// stations.
#pragma once

#include <cstdint>

#include "Ptrav/calcul/affectationsPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Profil/calcul/profilTravail.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "compat/afxtempl.h"

class modelePtravType;
class tableModelesPtravType;

class etudePtrav final : public suiteProfil {
 public:
  // An empty study; a road profile's assignment is on the default road model "Profils Routes".
  explicit etudePtrav(int typeProfil);
  ~etudePtrav() override;
  etudePtrav(const etudePtrav&) = delete;
  etudePtrav& operator=(const etudePtrav&) = delete;

  // Empties the assignment, the surfaces, the title lines and the road sets; the computed cross
  // sections stay.
  void vider() override;

  // The cross-section type model of the assignment in the table; null when absent.
  modelePtravType* getModelePtravType(const tableModelesPtravType& table) const;
  // A copy of the road parameter set of that identifier; false when none.
  bool trouverParamsRoute(const identifiant& idSet, paramsPtravRoute* set) const;

  // Records: the head is the assignment; the end the surfaces and title lines (counts and
  // records), for a road profile its road sets (count and 640-byte blocks), then the computed
  // cross sections. The writers say "\nSauvegarde des éléments à calculer" and "\nSauvegarde des
  // éléments à coter" through `progression` when given.
  bool ecrireTete(ecrivainFichier& e) const override;
  bool ecrireTete(ecrivainChaine& e) const override;
  bool lireTete(lecteurFichier& l) override;
  bool lireTete(lecteurChaine& l) override;
  int ecrireFin(ecrivainFichier& e, const profilTravail& profil, messagesCalcul* progression,
                messagesCalcul* refus) const override;
  int ecrireFin(ecrivainChaine& e, const profilTravail& profil, messagesCalcul* progression,
                messagesCalcul* refus) const override;
  int lireFin(lecteurFichier& l, const profilTravail& profil) override;
  int lireFin(lecteurChaine& l, const profilTravail& profil) override;

  // Its five parts, read through their getters and changed only through their modifiers, each of
  // which marks the study changed when it hands the part out (suiteProfil::marque).
  const affectationsPtrav& getAffectations() const { return affectations_; }
  affectationsPtrav& modifierAffectations() { return noter(affectations_); }
  const CArray<paramsPtravRoute>& getParamsVoirie() const { return paramsVoirie_; }
  CArray<paramsPtravRoute>& modifierParamsVoirie() { return noter(paramsVoirie_); }
  const CArray<elementACalculer>& getSurfaces() const { return surfaces_; }
  CArray<elementACalculer>& modifierSurfaces() { return noter(surfaces_); }
  const CArray<elementACoter>& getCotations() const { return cotations_; }
  CArray<elementACoter>& modifierCotations() { return noter(cotations_); }
  const ensemblePtravCalcules& getPtravCalcules() const { return ptravCalcules_; }
  ensemblePtravCalcules& modifierPtravCalcules() { return noter(ptravCalcules_); }

  // The fingerprint of what the computed set was read with, taken by the reader of the data set
  // when the set's record keeps none that covers the terrain models (sourcesCalcul.h); 0 when
  // none was taken. In memory only: no part of the record, and setting it changes no stamp.
  uint64_t getEmpreintePrise() const { return empreintePrise_; }
  void setEmpreintePrise(uint64_t empreinte) { empreintePrise_ = empreinte; }

 private:
  affectationsPtrav affectations_;
  CArray<paramsPtravRoute> paramsVoirie_;
  CArray<elementACalculer> surfaces_;
  CArray<elementACoter> cotations_;
  ensemblePtravCalcules ptravCalcules_;
  uint64_t empreintePrise_ = 0;

  template <class T>
  T& noter(T& partie) {
    noterModification();
    return partie;
  }

  template <class Ecrivain>
  int ecrire(Ecrivain& e, const profilTravail& profil, messagesCalcul* progression, messagesCalcul* refus) const;
  template <class Lecteur>
  int lire(Lecteur& l, const profilTravail& profil);
};

// Gives every profile made from now on its study, which its record holds: called once, before any
// profile is made, by the plug-in's start and by every program that stores or reads profiles
// (a profile made without it holds no study and refuses to be saved, saying so).
void installerEtudesPtrav();
// The study of a profile, to change: null for a profile made before installerEtudesPtrav(), which
// holds none and is given none, `refus` (when given) hearing what its writers say: "\nProfil
// \"NOM\" : aucune étude des profils en travers, profil non enregistrable.".
etudePtrav* etudeModifiable(profilTravail& profil, messagesCalcul* refus = nullptr);
// The study of a profile, read only. A profile made before installerEtudesPtrav() holds none and
// gets none here: it reads as an empty study of its type (nothing assigned, listed or computed),
// and its writers still refuse it.
const etudePtrav& etude(const profilTravail& profil);
