// The automatic stake-out engine: the points to stake out, the survey stations they can be staked
// out from (the points of a table bearing the station code), the nearest stations of every point
// (the distance matrix), the station chosen for each point, and the reference each station is
// oriented on.
//
//              R (reference)
//              |
//              |   the instrument on S is oriented on R, then each point P of S is set out
//              |   at the angle RSP (clockwise, grades) and the horizontal distance SP
//              S --------> P
//
// Row r of the matrix holds, for point r, its nearest candidate stations sorted by distance
// (at most 25); column 0 is the station the point is staked out from. Stations are named by
// their position in the point table; "candidate position" is a station's rank among the
// candidates. No drawing is touched here.
#pragma once

#include <limits>
#include <vector>

#include "compat/cstring.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"


// A point keeps at most this many stations, its nearest ones.
constexpr int kColonnesImplantation = 25;

// The reference of a station: a point of the table (its position), or one of these.
constexpr int kReferenceGraphique = -1;  // a position picked in the drawing
constexpr int kSansReference = -2;       // none could be chosen: no other station

struct distancePointStation {
  int point = -1;
  int station = -1;
  double distance = 0.0;
};

// Rows x columns cells, all fresh at allocation.
class matriceDistances {
 public:
  void allouer(int lignes, int colonnes);
  void liberer() { allouer(0, 0); }
  int lignes() const { return lignes_; }
  int colonnes() const { return colonnes_; }
  distancePointStation& cellule(int ligne, int colonne) { return cellules_[index(ligne, colonne)]; }
  const distancePointStation& cellule(int ligne, int colonne) const { return cellules_[index(ligne, colonne)]; }
  void echanger(int ligne, int a, int b);

 private:
  size_t index(int ligne, int colonne) const {
    return static_cast<size_t>(ligne) * static_cast<size_t>(colonnes_) + static_cast<size_t>(colonne);
  }
  std::vector<distancePointStation> cellules_;
  int lignes_ = 0;
  int colonnes_ = 0;
};

// A point of the survey table as the stake-out reads it (stations and references).
struct pointTableImplantation {
  CString nom;
  double x = 0.0, y = 0.0;
  int code = 0;
};

// One point staked out from a station.
struct viseeImplantation {
  int ligne = -1;
  CString nom;
  double x = 0.0, y = 0.0;
  double distance = 0.0;
  double angle = 0.0;  // grades clockwise from the reference, in [0, 400); none without reference
  bool horsLimites = false;  // its distance lies outside the distances allowed
};

// One set-up: a station, its reference and the points it stakes out, in point order.
struct miseEnStation {
  int station = -1;
  CString nom;
  double x = 0.0, y = 0.0;
  int reference = kSansReference;  // as referenceStation()
  CString nomReference;            // the reference point's name
  double xReference = 0.0, yReference = 0.0;
  double gisement = 0.0;  // bearing of the reference, grades clockwise from north, in [0, 400)
  double distanceMinimum = 0.0, distanceMaximum = 0.0;  // the distances allowed
  std::vector<viseeImplantation> visees;
  bool avecReference() const { return reference != kSansReference; }
};

class implantationAuto {
 public:
  implantationAuto() { reinitialiser(); }

  // First number 1, no reference mode, nearest flag 0, station code -1, suffix "", prefix "pi.",
  // nothing held.
  void reinitialiser();
  void vider() { reinitialiser(); }

  // Fills the engine: the points and their names (`noms` first, then prefix, number from the
  // first number, suffix), the candidate stations (the points of `table` bearing `codeStation`,
  // in table order), each point's nearest stations (ties by table position), and a reference
  // for every station (the nearest within [1, 1000]). The engine keeps the table's points as
  // they are now.
  void preparer(std::vector<pointTableImplantation> table, const std::vector<AcGePoint3d>& points, int codeStation,
                const CStringArray* noms = nullptr);

  // A reference for every candidate; a station for which none is found keeps what it had.
  void choisirReferences(bool plusProche, double minimum, double maximum);
  // The reference of the candidate at `position`: among the other candidates within
  // [minimum, maximum] the nearest (or the farthest), the first on equal distances; when none
  // lies in the range, the nearest farther than 1e-6 (or the farthest of all). -1 when there is
  // no other candidate (or, looking for the nearest, none but at the station itself).
  int choisirReference(int position, bool plusProche, double minimum, double maximum) const;
  // The station's reference becomes the table's point `point`, or the picked position.
  void definirReference(int position, int point);
  void definirReferenceGraphique(int position, double x, double y);

  // Whether `station` (a table position) is one of the row's columns with a distance in
  // [minimum, maximum]; stationDansRang gives its column (-1 when absent).
  bool stationAccessible(int ligne, int station, double minimum, double maximum) const;
  int stationDansRang(int ligne, int station) const;

  // Assignments. Nearest: every row sorted by distance then station, the stations within
  // [minimum, maximum] first; returns how many points have none in that range (they take their
  // nearest station). Fewest set-ups: the
  // station reaching the most unassigned points (within [minimum, maximum]) takes them, again
  // and again; returns how many points no station could take (they keep their column 0). By
  // hand: `station` moves to column 0 of the rows that hold it; returns how many did.
  int affecterPlusProches(double minimum = 0.0, double maximum = std::numeric_limits<double>::infinity());
  int affecterMoinsDeMisesEnStation(double minimum, double maximum);
  int affecterStation(int station, const std::vector<int>& lignes);

  // The number of points staked out from the candidate at `position`.
  int nbPointsStation(int position) const;
  // The candidate position of a table position, -1 when it is no candidate.
  int indiceStation(int station) const;
  // Horizontal distance between two table points (0 when one is out of the table).
  double distancePoints(int a, int b) const;
  // The station staking out point `ligne`, -1 when the row has no column.
  int stationDuPoint(int ligne) const;

  // The set-ups of the stations given (table positions) that stake out at least one point, in
  // that order; each point whose distance lies outside [distanceMinimum, distanceMaximum] marked.
  std::vector<miseEnStation> misesEnStation(const std::vector<int>& stations) const;
  // The distances allowed between a station and its points (the dialog's), in either order.
  void definirLimites(double minimum, double maximum);

  // Accessors of the table's points (empty name, 0 coordinates out of the table).
  CString nomPointTable(int point) const;
  AcGePoint2d positionPointTable(int point) const;

  int nombrePoints() const { return static_cast<int>(points.size()); }
  int nombreCandidates() const { return static_cast<int>(candidates.size()); }

  int premierNumero = 1;
  int modeReference = 0;  // 1 among the candidates, 3 from the point list, 4 picked; 0 none yet
  unsigned char plusProche = 0;
  CString suffixe;
  CString prefixe;
  std::vector<AcGePoint3d> points;
  CStringArray noms;
  matriceDistances matrice;
  std::vector<int> candidates;
  std::vector<int> references;
  std::vector<AcGePoint2d> positionsReferences;
  int codeStation = -1;
  // The distances allowed, which the reports check each point against: none until set.
  double distanceMinimum = 0.0;
  double distanceMaximum = std::numeric_limits<double>::infinity();

 private:
  bool pointTable(int point) const;

  std::vector<pointTableImplantation> table_;
};

// Bearing of the direction S -> R in grades, clockwise from north (+y), in [0, 400).
double gisementGrades(double xs, double ys, double xr, double yr);
// The angle RSP in grades, clockwise from the direction S -> R, in [0, 400).
double angleGrades(double xs, double ys, double xr, double yr, double xp, double yp);
