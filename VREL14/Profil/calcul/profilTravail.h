// profilTravail: a work profile, one road or network axis studied in profile. It holds the plan
// alignment of the axis (`trace`), the ground lines sampled from terrain models along it, the
// project line, and the stations where cross sections are taken with their numbering. The cross
// sections studied along it are kept by their own module, as the profile's suiteProfil.
//
// Distances along the profile are stations on `trace`, from 0 at its start to longueur(); the
// chainage shown to the person adds the origin of the profile's numbering settings.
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
class listeModelesTerrain;
class messagesCalcul;
class modeleTerrain;
class suiviCalcul;

constexpr int PROFIL_STANDARD = 0;  // cross sections from cross-section types
constexpr int PROFIL_ROUTES = 1;    // cross sections from road parameter sets

// Station spacing modes of placerPtrav.
constexpr int REPARTITION_EXACTE = 1;          // every dmax from each station, the rest shorter
constexpr int REPARTITION_PROPORTIONNELLE = 2;  // each gap cut into equal parts of at most dmax
constexpr int REPARTITION_LONGUEUR_FIXE = 3;    // every dmax from the start, then the end
constexpr int REPARTITION_DISTANCE = 4;         // the same, without the alignment's breaks

// The spacing mode a word typed at the mode prompt names, 0 for none. The prompt shows "Exact /
// Proportionnelle / Longueur Fixe / Distance exacte": each of those words, whole or cut short, is
// taken ("Fixe" and "Longueur" for the fixed length, "Distance" and "Dist" for the fixed distance),
// in any case and with any spacing between two words.
int modeRepartitionDepuisMot(const char* mot);
// The words modeRepartitionDepuisMot takes, said when another is refused.
constexpr const char* kMotsRepartition =
    "Exacte, Proportionnelle, Longueur (ou Longueur Fixe, Fixe), Dist (ou Distance, Distance exacte)";

// The smallest spacing placerPtrav accepts.
constexpr double kEspacementMinimal = 1e-6;
// The most stations a spacing may put along a profile: a spacing typed a few zeros too small would
// otherwise fill the memory and never end.
constexpr int kStationsMaximales = 100000;
// Bytes of the stored name field; the name holds at most one less.
constexpr int kOctetsNomProfil = 26;

// The change stamps of a profile (marqueModification): its own parts', its suiteProfil's.
struct marquesProfil {
  uint64_t profil = 0;
  uint64_t suite = 0;
  bool operator==(const marquesProfil&) const = default;
};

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
  // The part another module keeps with the profile; null when no maker was installed.
  suiteProfil* getSuite() const { return suite_.get(); }
  void setSuite(std::unique_ptr<suiteProfil> suite);

  // Sampling (echantillonnageTn.cpp) -------------------------------------------------------------
  // 1 when every element of the plan alignment lies inside the model's outer boundary: ends
  // inside, the middle too when both ends are on the boundary, no border edge crossed (a
  // clothoid is tested chord by chord of its polyline within 0.001).
  int traceDansMnt(const modeleTerrain& mnt) const;
  // Fills ground line i with the exact trace of the model along the plan alignment: a point at
  // every crossing of a triangle edge and at the ends of the elements (a clothoid's chords
  // within 0.001 included), joined by straight grade pieces; a run of points becomes one piece
  // while each of its points lies within 0.002 (altitude) of it. 0 for an index out of range or an empty alignment (nothing
  // changes), and for an alignment leaving the model ("\nEchec, le tracé en plan n'est pas
  // entièrement dans le modele TN", the line left empty) or a stop asked through `suivi` (the
  // line left empty). A point whose station cannot be computed is dropped. 1 otherwise, also
  // when the cut gave no point.
  int calculerTn(int i, const modeleTerrain& mnt, messagesCalcul& messages, suiviCalcul* suivi = nullptr);
  // calculerTn on the model whose identifier ground line i carries. When no model of the list has
  // it, the line is left empty and the message names the model ("\nLe MNT \"%s\" de la ligne TN
  // n'existe plus : ligne laissée vide."): a ground line is never sampled on another terrain
  // without the person's word. 0 then.
  int reechantillonnerTn(int i, const listeModelesTerrain& modeles, messagesCalcul& messages,
                         suiviCalcul* suivi = nullptr);
  // The ground altitude of line i at distance d: the height of the line's own terrain model (the
  // one of `modeles` with the line's identifier) at the alignment's point, where the model has a
  // triangle. Without it, the altitude read along the line, whose pieces are straight in distance
  // between the crossings: on an arc or a clothoid they stray from the model between two crossings.
  // False when d is beyond the line's ends or the line is empty or out of range.
  bool altitudeTn(int i, double d, const listeModelesTerrain* modeles, double* z) const;

  // Stations (placementStations.cpp) -------------------------------------------------------------
  // Stations at the breaks of a vertical line: its start (bit 1), each change of direction
  // between rising, falling and level pieces (bit 0x40), its end (bit 2).
  void ajouterReperesElevation(const axeElevation& ligne);
  // Stations at the breaks of the plan alignment (straight 4, arc 8 / 0x10 / 0x20, clothoid
  // 0x80 / 0x100, start 1, end 2); the number of plan elements.
  int ajouterReperesPlan();
  // Stations at a spacing of at most dmax: modes 3 and 4 put them at 0, dmax, 2 dmax ... and at
  // the length; mode 1 then fills each longer gap every dmax from its start, mode 2 cuts it into
  // equal parts. 0 (nothing changes) for a spacing not above espacementMinimal(); else 1.
  int placerPtrav(double dmax, int mode);
  // The smallest spacing placerPtrav takes on this profile: above kEspacementMinimal and giving
  // at most kStationsMaximales stations along its length.
  double espacementMinimal() const;

  // Altitudes (altitudesProfil.cpp) ----------------------------------------------------------------
  // Whether a ground line or the project line has a piece.
  bool aDesAltitudes() const;
  // The lowest end altitude of the pieces of every ground line and of the project line; 1e36
  // without any piece.
  double altitudeMinimaleLignes() const;
  // The lowest and highest altitude at distance d of the ground lines and the project line
  // (without extrapolation; lines without altitude there left out). 0 when none gives one.
  int altitudesExtremes(double d, double* zmin, double* zmax) const;

  // Exports (exportPL.cpp) -----------------------------------------------------------------------
  // The ".PL" lines of the profile: "TAILLE TEXTES", "ECHELLE VERTICALE", "DISTANCES CUMULEES ",
  // the "Profil" line with the chosen layers and the identifier, "PC" (the multiple of 5 at or
  // below the lowest ground altitude less 1), then per station between the chainages debut and
  // fin: its label ("." when empty), chainage and altitude of ground line 0 (altitudeTn, from
  // `modeles` when it holds the line's model). Stations are added
  // at both ends of the range when missing (they stay); labels are numbered for the file, the
  // numbering settings coming back however the export ends. Nothing for a profile without
  // alignment or ground line (0); 1 otherwise.
  int exporterPL(CStringArray& lignes, double tailleTextes, double echelleVerticale, int tn, int aep,
                 int assainissement, int voirie, int generique, int terrassements, int projet, double debut,
                 double fin, const listeModelesTerrain* modeles = nullptr);

  // Records (profilTravailStockage.cpp) -------------------------------------------------------
  // Type, identifier, the 26-byte name, the suiteProfil's head, ground lines (count and records),
  // project line, plan alignment, stations with their settings, then the suiteProfil's end. The
  // file writer passes `messages` on as the suiteProfil's progression. Both writers name through
  // `messages` the item they could not write (its values beyond what a record holds, so that the
  // reader would refuse it): "\nProfil \"NOM\" : ITEM non enregistrable.". Readers stop with 0 at the
  // first item missing, of another kind or with an implausible count (what was read stays: read
  // whole profiles into new objects). Without a suiteProfil nothing is written or read: 0.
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
