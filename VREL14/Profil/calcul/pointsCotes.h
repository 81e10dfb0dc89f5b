// The stations of a work profile ("points cotés"): the distances along its plan alignment at
// which cross sections are taken, each with a label built from the profile's numbering settings.
//
//   pointCote          one station: distance, kind bits, label, whether the label was typed
//   listePointsCotes   the profile's numbering settings and its stations, by increasing distance
//
// Kind bits (`genre`), set by the station placement and read by the labels:
//   1 start, 2 end (of the alignment or of a vertical line), 4 boundary of a straight element,
//   8 start, 0x10 middle, 0x20 end of an arc, 0x40 change of direction of a vertical line,
//   0x80 start, 0x100 end of a clothoid.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "ge/gepnt3d.h"
#include "parametresNumerotation.h"

class CResbuf;
class axeEnPlan;

constexpr int kGenreDebut = 0x1;
constexpr int kGenreFin = 0x2;
constexpr int kGenreDroite = 0x4;
constexpr int kGenreDebutArc = 0x8;
constexpr int kGenreMilieuArc = 0x10;
constexpr int kGenreFinArc = 0x20;
constexpr int kGenreChangementPente = 0x40;
constexpr int kGenreDebutClothoide = 0x80;
constexpr int kGenreFinClothoide = 0x100;

// Two stations closer than this are one (placement and `localiser`).
constexpr double kToleranceLocaliser = 0.001;
// Stations closer than this give cross sections and sheets all but the same: the placement merges
// them, and a station added that close to another is said.
constexpr double kEcartStationsProches = 0.05;
// Distances matched by `chercher` (a station found from a stored distance).
constexpr double toleranceStations() { return 1e-6; }

class pointCote {
 public:
  // No kind, the label "*", not typed.
  pointCote() = default;
  explicit pointCote(double d) : distance(d) {}
  pointCote(double d, int g) : distance(d), genre(g) {}

  void setLibelle(const char* texte) { libelle = texte != nullptr ? texte : ""; }
  const CString& getLibelle() const { return libelle; }

  // Records: distance ('d' / 40), label ('c' / 300), the layout mark 255 (raw byte / 280), kind
  // ('i' / 90), typed flag (raw byte / 280). A byte other than 255 after the label is the older
  // layout: it is the kind itself, and the typed flag follows. A distance that is not finite is
  // refused. 0 at the first item missing or of another kind.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  double distance = 0.0;
  int32_t genre = 0;
  int8_t libelleManuel = 0;  // 1: typed by the person, kept by the renumbering unless empty
  CString libelle = "*";

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

class listePointsCotes {
 public:
  int nombre() const { return points.GetSize(); }
  void vider() { points.RemoveAll(); }
  // Station i (0 <= i < nombre()).
  const pointCote& getAt(int i) const { return points.GetAt(i); }
  pointCote& getAt(int i) { return points.ElementAt(i); }

  // True with the index of the first station within 0.001 of d; otherwise false with the index
  // of the first station beyond d (the count when none).
  bool localiser(double d, int* index) const;
  // A new station at d unless one lies within 0.001. The station count.
  int ajouter(double d);
  // The station within 0.001 of d is replaced by one at d with its bits joined to `genre` (the
  // label back to "*", not typed); otherwise a new station. The station count.
  int ajouter(double d, int genre);
  // The first station less than 1e-6 from d.
  bool chercher(int* index, double d) const;
  // Removes the station nearest to d (the first on a tie); 0 when there is none, else 1.
  int supprimerProche(double d);
  // The distance of station i (0 <= i < nombre()); 1.
  int getDistance(int i, double* d) const;
  // The labels again from the settings (typed labels that are not empty are kept):
  //   chainages "PK %.0f + %.3f" (origin + distance cut to the millimetre) when not sequential;
  //   otherwise, with arcs apart, "FC1", "MC1", "OC1" (joined with "-" when a station ends one
  //   arc and starts the next: "FC1-OC2"), "CL1", "FCL1", and the other stations numbered in
  //   order from `numeroDepart`, every label after the general prefix.
  // No label comes out twice: a number a typed label holds is passed over, a curve's label a
  // typed label holds takes a prime ("MC1'"). A key point's number is its curve's: counted along
  // the stations (a typed label leaves its curve counted; an end or middle whose start has no
  // station still counts its curve), or, given the alignment, the rank of the arc or clothoid
  // whose start, middle or end lies at the station, so that no station removed or added changes
  // another key point's label.
  void renumeroter();
  void renumeroter(const axeEnPlan& trace);
  // The stations seen from the other end of an alignment of that length: each stays where it is
  // on the ground, at longueur - d (0 when that falls below 0), the order reversed, the start and
  // end kinds swapped (of the alignment, of an arc, of a clothoid); labels as they were.
  void inverser(double longueur);
  // "Nombre de points cotés =%d" to the debug file.
  void dump(int niveau) const;

  // Records: the count ('i' / 90), the stations, then the settings. Readers change nothing
  // unless the whole record was read (0 otherwise).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  parametresNumerotation params;
  CArray<pointCote> points;

 private:
  void numeroter(const axeEnPlan* trace);
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

// The number of stations of `apres` that `avant` held at the same distance (`chercher`) under
// another label: what an edit relabelled, the stations it added or removed left out.
int libellesChanges(const listePointsCotes& avant, const listePointsCotes& apres);

// A station that `avant` held at the same distance under another label.
struct libelleChange {
  double distance = 0.0;
  CString avant, apres;
};
// The stations libellesChanges counts, in order of distance.
std::vector<libelleChange> changementsLibelles(const listePointsCotes& avant, const listePointsCotes& apres);

// A label that two stations of `apres` hold while no two of `avant` held it: true with the two
// stations' indices in `apres` (the first label in order of distance); false when there is none.
bool doublonNouveau(const listePointsCotes& avant, const listePointsCotes& apres, int* premier, int* second);

// The index of the station nearest to d (the first of two at the same distance); -1 without station.
int stationLaPlusProche(const listePointsCotes& stations, double d);

// What the merge of close stations did: each pair is (the station's distance, its neighbour's).
struct stationsProches {
  std::vector<std::pair<double, double>> retirees;  // stations removed, and the one kept in their place
  std::vector<std::pair<double, double>> gardees;   // two stations of a kind both kept
};
// Of two consecutive stations closer than kEcartStationsProches, a station of no kind (placed at a
// spacing) goes and the station of a kind (a break of the plan or of a vertical line) stays; of two
// of no kind, the later goes, unless it is the last station. Two stations of a kind are both kept
// and listed.
stationsProches fusionnerStationsProches(listePointsCotes& stations);
