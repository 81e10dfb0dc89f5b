// The work profile in the drawing: its station markers and type-assignment markers, its profile
// view and station lines, and the editing of stations and of the project line from what the
// person picks. The profile itself
// (`Profil/calcul/profilTravail.h`) holds the data and the computations; these functions prompt,
// pick and draw.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ads.h"
#include "ge/gepnt3d.h"

class axeElevation;
class listeProfils;
class profilTravail;

// Station markers (reperesPlanDessin.cpp) ---------------------------------------------------------
// C:PlanVRep: the plan marker of every station (a line across the alignment and its label),
// gathered in the group "ZUREREV-GROUP-<identifier>"; 1.
int dessinerReperesPlan(profilTravail& profil);
// The stations relabelled, then the texts of the profile's group given their station's new
// label, and a text made for each marker line that has none while its station has a label.
void renumeroterReperes(profilTravail& profil);
// What accorderReperesPlan did.
struct accordReperes {
  bool groupe = false;      // the profile has a group of plan markers
  bool redessines = false;  // its markers were erased and drawn again
  int effaces = 0;          // marker lines erased (with their texts)
  int dessines = 0;         // marker lines drawn
};
// A marker line this far from its station's point is not that station's marker.
constexpr double kEcartRepereStation = 1e-3;
// The plan markers of a profile made to match its stations, when the profile has its group: unless
// they already match (one line per station at its place, one text per labelled station with its
// label, nothing else) or when `forcer`, every station marker of the group is erased and every
// station's marker drawn again into the group. Without the group nothing is drawn.
accordReperes accorderReperesPlan(profilTravail& profil, bool forcer);
// The station markers of the groups of profiles that the list does not hold, erased: the number of
// marker lines erased (with their texts).
int effacerReperesSansProfil(const listeProfils& profils);
// The plan markers following the stations across one call of the plug-in, whatever command it
// runs: made with the profiles as the call starts, it draws again, as it ends, the markers of each
// profile that changed (its stations, labels or alignment) when they are not those of its stations
// any more, saying so ("Repères en plan du profil ... redessinés : ..."), and erases those of a
// profile gone from the list, saying so. A profile whose markers were never drawn gets none.
// `courante` is where the current profile list is found (null: nothing followed); when the call
// changed it (another data set made current, or this one freed), nothing is done.
class suiviReperesPlan {
 public:
  explicit suiviReperesPlan(listeProfils* const* courante);
  ~suiviReperesPlan();
  suiviReperesPlan(const suiviReperesPlan&) = delete;
  suiviReperesPlan& operator=(const suiviReperesPlan&) = delete;

 private:
  struct etat {
    const profilTravail* profil;
    int id;
    uint64_t marques[2];
  };
  listeProfils* const* courante_;
  listeProfils* profils_;
  std::vector<etat> avant_;
};
// The type-assignment marker: a line of 40 across the direction at the point, extended data
// of kind 256.
void dessinerRepereType(const profilTravail& profil, const AcGePoint3d& point, double angle);

// The profile view (vueProfilDessin.cpp) -------------------------------------------------------
// C:VoirPlong: asks the place, the comparison level (default the multiple of 10 below the
// lowest altitude) and the vertical scale (default 10), then draws each ground line and the
// project line as a closed band over the level, in colours 1, 2 ... ("\nPas d'altitudes."
// when no line has a piece). 1 when drawn.
int dessinerPlong(profilTravail& profil);
// 1 with the view's origin, level and scale when the entity is a drawn line of this profile;
// otherwise "\nMauvais choix" (or "\nErreur memoire") and 0.
int lireProfilDessine(const profilTravail& profil, const ads_name entite, AcGePoint3d& origine, double* reference,
                      double* echelle);
// The drawn view the person picks ("\nSelectionnez le profil "); false after "\nMauvais
// choix, recommencez" (or "\nErreur memoire") or when nothing was picked.
bool choisirVueProfil(const profilTravail& profil, AcGePoint3d& origine, double& reference, double& echelle);
// A station line of the view: a LINE of colour 1 at distance d from the comparison level up to
// altitude z, with the extended data of kind 2.
void dessinerLigneRappel(const profilTravail& profil, const AcGePoint3d& origine, double d, double z,
                         double reference, double echelle);
// C:RepOnPlong: on the picked view, a station line at each station up to its highest altitude
// (none where no line gives one).
void dessinerLignesRappel(profilTravail& profil);

// Editing from the drawing (editionProfil.cpp) -------------------------------------------------
// C:GPrvPlong: on the picked view, stations added at picked points (with their station line)
// and removed with their picked station line. Ends on "Fin", Enter or Escape.
void editerLignesRappel(profilTravail& profil);
// C:PlanGrep: stations added at picked points or typed chainages (with their plan marker),
// removed with their picked marker, their labels typed, the markers relabelled. A chainage off
// the profile is refused, naming the range (a script stops there). Ends on "Fin", Enter or
// Escape, saying how many stations the profile holds and what the loop changed.
void editerReperesPlan(profilTravail& profil);
// C:GetProjet: the project line read from a LINE or an open polyline picked over the picked
// view (one grade piece per side, in increasing distance), kept within the alignment. The line is
// replaced only when the reading succeeds and leaves a piece over the alignment: 1; otherwise 0,
// said, the line as it was (a vertical piece, two altitudes at one distance, is refused naming its
// distance).
int lireProjetDessine(profilTravail& profil, axeElevation& ligne);
