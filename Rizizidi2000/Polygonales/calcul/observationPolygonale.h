// The observation row of a traverse, a station of known coordinates and bearing, and what the
// traverse computations share of angles and levelling (the angle reductions are gisement.h's,
// the levelling modes and weight sum nivellement.h's).
//
// Angle units by index, as in gisement.h: 0 grades (400 per turn), 1 degrees (360), 2 radians.
// Bearings (gisements) run clockwise from north (+Y): a leg of bearing g and length d moves by
// (d sin g, d cos g), g taken into radians with `depuisUnite`. The angle of a row is the angle
// measured at the leg's start station, clockwise from the back-sight to the fore-sight.
#pragma once

#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "gisement.h"
#include "nivellement.h"

// One leg of a traverse: the station it ends at, the angle at its start station, its horizontal
// length and the height difference from its start to its end.
struct observationPolygonale {
  CString nom;  // at most 19 characters
  double angle = 0.0;
  double distance = 0.0;
  double denivelee = 0.0;

  // Copies at most 19 characters of the name.
  void setNom(const char* texte);
};

using observationsPolygonale = CArray<observationPolygonale, const observationPolygonale&>;

// A station of known coordinates and reference bearing.
struct stationConnue {
  CString nom;
  double x = 0.0, y = 0.0, z = 0.0;
  double gisement = 0.0;
  // The point the bearing is taken with (the open traverse's references), for the report; empty
  // when the bearing was typed.
  CString reference;
};

// The correction of each leg's height difference that spreads the altitude misclosure `ecart`:
// ecart / n (simple), ecart l_i / L (distances) or ecart sqrt(l_i) / R (square roots), l_i the
// legs' adjusted lengths, L and R their sums. Legs that all have no length spread it equally.
// None without levelling.
std::vector<double> correctionsNivellement(int mode, double ecart, const std::vector<double>& longueurs);
// The first `n` characters of a text (UTF-8: a character may take several bytes).
CString premiersCaracteres(const char* texte, int n);
// True when every angle, distance and height difference is a finite number.
bool observationsFinies(const observationsPolygonale& lignes);
// True when every value is a finite number.
bool valeursFinies(std::initializer_list<double> valeurs);
bool valeursFinies(const std::vector<double>& valeurs);
