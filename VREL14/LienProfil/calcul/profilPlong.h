// profilPlong: the record of a longitudinal profile drawn by the profile drawing module (its
// scales, stretches, value pairs and group references) with the conversions between profile
// values (chainage, altitude) and drawing coordinates. Plain computation: reading it from the
// drawing is descripteurPlong's (LienProfil/descripteurPlong.h).
//
//   drawing y ^           stretch 0 (level PC[0])    stretch 1 (level PC[1])
//             |  insertion +------------------------+-------------------->  drawing x
//             |  (xi, yi)  b[0] = 0                 b[1]                b[2]
//   A point of chainage d and altitude z of stretch k is drawn at
//   x = xi + (d - DCUMDEB), y = yi + (z - PC[k]) * ECHV.
// "Relative" distances are measured from the profile's left end (drawing x - xi).
#pragma once

#include <array>
#include <cstdint>

#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "idDessin.h"
#include "identifiant.h"

// Two consecutive (distance, value) pairs.
struct segmentInterpolation {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  // x0 - 1e-8 <= x <= x1 + 1e-8.
  bool contientAbscisse(double x) const;
  // The linear value at x; a segment shorter than 1e-10 gives the mean of its values and false.
  bool interpoler(double x, double* y) const;
};

// The seven parts (groups) of a drawn profile, in the order of their handle keys.
enum groupePlong { kGroupeTn, kGroupeAss, kGroupeVoirie, kGroupeAep, kGroupeGen, kGroupeTerra, kGroupeProj };
constexpr int kNbGroupesPlong = 7;
// The handle key of each group: "HTN", "HASS", "HVOIRIE", "HAEP", "HGEN", "HTERRA", "HPROJ".
extern const char* const kClesGroupesPlong[kNbGroupesPlong];

class profilPlong {
 public:
  profilPlong() { reinitialiser(); }

  // The defaults: no handle, no data, ECHV 10, TTXT 2.5, DCUMDEB 0, identifier -1.
  void reinitialiser();

  // The end of the range of relative distances: the last cumulated distance of the value pairs,
  // 0 without pairs.
  double getLongueur() const;
  // The level of the stretch holding chainage d (simple lookup); 0 without levels.
  double getPCEnDistance(double d) const;
  // The drawing point of chainage d and altitude z; false outside [0, getLongueur()].
  bool profilVersDessin(double d, double z, double* x, double* y) const;
  // Y of altitude z at relative distance r, by the boundary-aware lookup: on a boundary the
  // level of the stretch to its left, less than 1e-5 past one the lower of the two levels.
  double altitudeVersY(double r, double z) const;
  double yVersAltitude(double y, double pc) const;
  // The stretch index at drawing x: 0 before the start, the last boundary's index at or after
  // the last boundary; 0 without boundaries.
  int getIndiceTroncon(double x) const;
  // The value of the "REZODIR_ZELV" line at drawing x, extrapolated past the ends; 0 without
  // pairs, the only value with one.
  double interpolerValeur(double x) const;
  // Level lookups on the boundaries and levels (0 without levels).
  double niveauSimple(double r) const;
  double niveauAuxBornes(double r) const;

  double echelleVerticale;
  double hauteurTexte;
  double distanceDebut;
  AcGeDoubleArray distancesPC;       // boundaries b[0] = 0, b[1] ... relative to the left end
  AcGeDoubleArray niveauxPC;         // level of each stretch, in chain order
  AcGeDoubleArray distancesValeurs;  // cumulated distances of the value pairs
  AcGeDoubleArray valeurs;
  unsigned char donneesInconnues;
  identifiant id;
  std::array<uint64_t, kNbGroupesPlong> handlesGroupes;  // 0: none
  idDessin idBloc;
  std::array<idDessin, kNbGroupesPlong> idsGroupes;
  AcGePoint3d pointInsertion;
};
