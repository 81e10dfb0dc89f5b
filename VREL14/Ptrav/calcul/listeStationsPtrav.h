// The rows of the station table of a work profile: each station's plan point, the bearing of its
// section line, its ground and project altitudes and what the assignment gives there (the road
// set's carriageways, or the two types with their shares). Plain data; the command shows it.
#pragma once

#include <vector>

#include "compat/cstring.h"

class listeModelesTerrain;
class profilTravail;
class tableModelesPtravType;

// A value that has none: shown as an empty cell.
constexpr double kValeurAbsente = 1e36;

// One station. Road profile: valeur1..4 = left carriageway width, left cross fall (per cent),
// right width, right cross fall; valeur5, valeur6 = the left and right widenings beyond the
// carriageways (metres). Standard profile: valeur1, valeur2 = the shares in per cent of nomType1
// and nomType2 at the station, 100 and none when one type applies there alone.
struct ligneListePtrav {
  CString libelle;
  double distance = 0.0;
  double x = kValeurAbsente;
  double y = kValeurAbsente;
  double gisement = kValeurAbsente;  // grads, the section line's bearing (gisementCoupeGrades)
  double zTn = kValeurAbsente;
  double zProjet = kValeurAbsente;
  double valeur1 = kValeurAbsente;
  double valeur2 = kValeurAbsente;
  double valeur3 = kValeurAbsente;
  double valeur4 = kValeurAbsente;
  double valeur5 = kValeurAbsente;
  double valeur6 = kValeurAbsente;
  CString nomType1;
  CString nomType2;
};

// The columns the table shows: 5 (number, distance, x, y, bearing), 7 with a ground line (ground
// and project altitudes), with an assignment as well 11 (the two types and their shares) or, on a
// road profile, 13 (both carriageways, their falls and their widenings).
int nbColonnesListePtrav(const profilTravail& profil);

// One row per station, in station order. A station off the plan alignment has no point and no
// bearing; a value that cannot be found stays kValeurAbsente (names empty). `table` is the
// drawing's cross-section types (null: none); the ground altitude is the terrain model's height at
// the station when `modeles` holds the model of the ground line (altitudeTn, echantillonnageTn.h).
std::vector<ligneListePtrav> lignesListePtrav(const profilTravail& profil, const tableModelesPtravType* table,
                                              const listeModelesTerrain* modeles = nullptr);
