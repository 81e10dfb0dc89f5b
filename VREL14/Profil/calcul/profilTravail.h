// profilTravail: a work profile, one road or network axis studied in profile. It holds the plan
// alignment of the axis (`trace`), the ground lines sampled from terrain models along it, the
// project line, and the stations where cross sections are taken with their numbering. The cross
// sections studied along it are kept by their own module, as the profile's suiteProfil.
//
// Distances along the profile are stations on `trace`, from 0 at its start to longueur(); the
// chainage shown to the person adds the origin of the profile's numbering settings.
//
// The class is the record: its parts with their getters and modifiers, its name and its storage.
// What is done with a profile works through those, as free functions of their role:
// placementStations.h (stations), echantillonnageTn.h (ground lines sampled from terrain models),
// altitudesProfil.h (altitudes across the lines), exportPL.h (the ".PL" export).
#pragma once

#include "Alignements/calcul/axeElevation.h"
#include "Alignements/calcul/axeEnPlan.h"
#include <memory>
#include <string>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "core/ads.h"
#include "identifiant.h"
#include "marqueModification.h"
#include "parametresNumerotation.h"
#include "pointsCotes.h"
#include "suiteProfil.h"

class CResbuf;
class messagesCalcul;
class modeleTerrain;

constexpr int PROFIL_STANDARD = 0;  // cross sections from cross-section types
constexpr int PROFIL_ROUTES = 1;    // cross sections from road parameter sets

// Bytes of the stored name field; the name holds at most one less.
constexpr int kOctetsNomProfil = 26;

// The change stamps of a profile (marqueModification): its own parts', its suiteProfil's.
struct marquesProfil {
  uint64_t profil = 0;
  uint64_t suite = 0;
  bool operator==(const marquesProfil&) const = default;
};

// What a profile without a suiteProfil is refused as (refuserEnregistrement): its writers and the
// study's modifier say "\nProfil \"NOM\" : aucune étude des profils en travers, profil non
// enregistrable.".
inline constexpr const char* kSansEtude = "aucune étude des profils en travers, profil";

class profilTravail {
 public:
  // A profile about to be read: standard type, a new identifier, everything empty, a copy of the
  // numbering settings given (the default settings when none). Both constructors end by giving
  // the profile its suiteProfil, from the installed maker.
  explicit profilTravail(const parametresNumerotation& numerotation = parametresNumerotation());
  // A new profile: the name (its first 25 characters), the type, a copy of the numbering settings
  // given (later changes to them reach new profiles only).
  profilTravail(const char* nom, int type, const parametresNumerotation& numerotation = parametresNumerotation());
  ~profilTravail();
  profilTravail(const profilTravail&) = delete;
  profilTravail& operator=(const profilTravail&) = delete;

  // Empties the alignment, the ground lines, the project line, the stations and what the
  // suiteProfil empties; the identifier, type and numbering settings stay.
  void vider();
  // The name emptied, the project line named "Projet".
  void initialiser();

  // The name as text, and a new one (its first 25 characters).
  CString getNom() const;
  void setNom(const char* texte);
  const identifiant& getId() const { return id_; }
  void setId(const identifiant& id);
  int getTypeProfil() const { return typeProfil_; }
  // The sum of the plan alignment's element lengths (0 when empty).
  double longueur() const { return trace_.longueur(); }
  // The plan alignment runs the other way; 1.
  int inverserAxe();

  // What the profile holds, read through its getters and changed only through its modifiers,
  // each of which marks the profile changed (modifications()) when it hands the part out: a call
  // that takes no modifier leaves the profile as it was.
  const axeEnPlan& getTrace() const { return trace_; }
  axeEnPlan& modifierTrace() { return noter(trace_); }
  const listePointsCotes& getPointsCotes() const { return pointsCotes_; }
  listePointsCotes& modifierPointsCotes() { return noter(pointsCotes_); }
  const axeElevation* getElevationProjet() const { return &elevationProjet_; }
  axeElevation* modifierElevationProjet() { return &noter(elevationProjet_); }
  // The change stamps of the profile's own parts and of its suiteProfil's: the same stamps mean
  // the same profile, untouched in between.
  marquesProfil modifications() const;

  // Ground lines ---------------------------------------------------------------------------------
  int nbElevationsTn() const { return elevationsTn_.GetSize(); }
  // Ground line i; null outside [0, nbElevationsTn()).
  const axeElevation* getElevationTn(int i) const;
  axeElevation* modifierElevationTn(int i);
  // A new empty ground line named after the model and carrying its identifier, appended.
  axeElevation* ajouterElevationTn(const modeleTerrain& mnt);
  // The same from the model's name and identifier.
  axeElevation* ajouterElevationTn(const CString& nomMnt, const identifiant& idMnt);
  // Keeps the first n ground lines (0: none); 1.
  int tronquerElevationsTn(int n);
  // The part another module keeps with the profile; null when no maker was installed before the
  // profile was made.
  suiteProfil* getSuite() const { return suite_.get(); }
  void setSuite(std::unique_ptr<suiteProfil> suite);

  // Records (profilTravailStockage.cpp) -------------------------------------------------------
  // Type, identifier, the 26-byte name, the suiteProfil's head, ground lines (count and records),
  // project line, plan alignment, stations with their settings, then the suiteProfil's end. The
  // file writer passes `messages` on as the suiteProfil's progression. Both writers name through
  // `messages` the item they could not write (its values beyond what a record holds, so that the
  // reader would refuse it): "\nProfil \"NOM\" : ITEM non enregistrable.". Readers stop with 0 at the
  // first item missing, of another kind or with an implausible count (what was read stays: read
  // whole profiles into new objects). Without a suiteProfil nothing is written or read: 0, the
  // writers saying "\nProfil \"NOM\" : aucune étude des profils en travers, profil non
  // enregistrable.".
  int SaveToFile(int fd, messagesCalcul* messages = nullptr) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb, messagesCalcul* messages = nullptr) const;
  int LoadFromXrecord(CResbuf& rb);
  // Says through `refus` (when given) that the item `quoi` of this profile cannot be stored:
  // "\nProfil \"NOM\" : QUOI non enregistrable."; 0.
  int refuserEnregistrement(messagesCalcul* refus, const std::string& quoi) const;

 private:
  CArray<axeElevation*, axeElevation*> elevationsTn_;
  axeElevation elevationProjet_;
  int typeProfil_ = PROFIL_STANDARD;
  identifiant id_;
  char nom_[kOctetsNomProfil] = {};  // Windows-1252 bytes, always zero-terminated
  listePointsCotes pointsCotes_;
  axeEnPlan trace_;
  std::unique_ptr<suiteProfil> suite_;
  marqueModification marque_;

  template <class T>
  T& noter(T& partie) {
    marque_.noter();
    return partie;
  }

  void construirePremierePartie(int type, const parametresNumerotation& numerotation);
  void creerSuite();
  void viderElevationsTn();
  template <class Ecrivain>
  int ecrire(Ecrivain& e, messagesCalcul* progression, messagesCalcul* refus) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
