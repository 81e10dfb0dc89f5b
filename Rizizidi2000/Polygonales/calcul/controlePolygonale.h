// The checks of a computed traverse against the surveyor's tolerances, and where a blunder beyond
// them likely lies.
//
// The computation refuses only what no field work gives (the unit check, one grade per angle).
// Within it, the angular misclosure is judged against t sqrt(n), n the measured angles and t the
// tolerance per angle, in the traverse's angle unit: the misclosure of n angles of one precision
// grows as the square root of their number. The linear misclosure is judged against 1:N of the
// traverse's length (polygonale.h).
//
// Beyond a tolerance, where the blunder likely lies:
//  - an angle: the traverse computed with the measured angles and distances from each of its
//    ends, each with its known bearing (closed traverse: from the start along the first leg with
//    "Nord", and back along the last leg with "Nord" less the start's angle; open traverse: from
//    the start and back from the arrival). Each computation is right up to the wrong angle and
//    turned round its station beyond it: the two agree at that station only.
//  - a distance (the angles within their tolerance): the linear misclosure runs along the wrong
//    leg, one way or the other. The leg whose bearing is the misclosure's is named, with the length
//    the misclosure gives the blunder: the one that, blamed for it, leaves the least across itself,
//    when that is within the linear tolerance; legs that run alike with it (leaving at most three
//    times as much) are named with it.
#pragma once

#include <string>
#include <vector>

#include "Polygonales/calcul/polygonale.h"

// The default angular tolerance per angle, as a share of the turn: 5 milligrades (0.0045 degree,
// 16"), about 2.7 standard deviations of an angle measured with an instrument of 1 to 2
// milligrades; a traverse of 9 angles tolerates 15 milligrades.
constexpr double kToleranceAngulaireParDefaut = 0.005 / 400.0;

// The tolerances of a traverse: the N of 1:N, and the angular tolerance per angle, in the
// traverse's angle unit.
struct tolerancesPolygonale {
  double lineaire = kToleranceLineaireParDefaut;
  double angulaire = kToleranceAngulaireParDefaut * 400.0;
};

// The default angular tolerance per angle in `unite`; both default tolerances for `unite`.
double toleranceAngulaireParDefaut(int unite);
tolerancesPolygonale tolerancesParDefaut(int unite);
// An angle of unit `de` in unit `vers` (units as in gisement.h).
double convertirAngle(double valeur, int de, int vers);

// The angular misclosure of a computed traverse with its measured angles (closed: n, open:
// n + 1) and their unit.
struct fermetureAngulaire {
  double erreur = 0.0;
  int angles = 0;
  int unite = 0;
  // `parAngle` times the square root of the angles.
  double tolerance(double parAngle) const;
  bool depassee(double parAngle) const;
};
fermetureAngulaire fermetureAngulaireDe(const polygonaleFermee& p);
fermetureAngulaire fermetureAngulaireDe(const polygonaleOuverte& p);

// The station where the traverse computed from both of its ends agrees: its index (closed: 0 the
// start to n - 1; open: 0 the start to n the arrival), its name, the gap between the two
// computations there and the smallest gap at any other station (-1: there is none).
struct angleSuspect {
  int station = -1;
  CString nom;
  double ecart = 0.0, ecartAilleurs = -1.0;
};
angleSuspect stationAngleSuspect(const polygonaleFermee& p);
angleSuspect stationAngleSuspect(const polygonaleOuverte& p);

// A leg whose bearing is the linear misclosure's: its index, the names of its ends, the
// difference of the bearings taken within a half turn (in the traverse's unit) and the blunder
// the misclosure gives its distance (metres; positive: measured too long).
struct distanceSuspecte {
  int ligne = -1;
  CString debut, fin;
  double ecartGisement = 0.0;
  double faute = 0.0;
};
// The legs along the misclosure, best first: the one that leaves the least of it across itself
// (within the tolerance 1:`limite`) and those that leave at most three times as much; empty when
// no leg leaves less than the tolerance.
std::vector<distanceSuspecte> distancesSuspectes(const polygonaleFermee& p, double limite);
std::vector<distanceSuspecte> distancesSuspectes(const polygonaleOuverte& p, double limite);

// The sentences (capitalised, without their full stop) that name the likely blunder: the station
// whose angle is wrong, and the leg whose distance is.
std::string texteAngleSuspect(const polygonaleFermee& p);
std::string texteAngleSuspect(const polygonaleOuverte& p);
std::string texteDistanceSuspecte(const polygonaleFermee& p, double limite);
std::string texteDistanceSuspecte(const polygonaleOuverte& p, double limite);

// The lines said on the command line at "Calculer !" and "Placer !!!": the angular misclosure
// beyond its tolerance with the station of the likely wrong angle, the linear misclosure beyond
// its own with, when the angles are within theirs, the leg of the likely wrong distance; empty
// when both are within.
std::string avertissementsFermeture(const polygonaleFermee& p, const tolerancesPolygonale& t);
std::string avertissementsFermeture(const polygonaleOuverte& p, const tolerancesPolygonale& t);

// The sentence (without its line break) that says the last row of a closed traverse, which
// returns to the start station, names another station than the start: the start station is
// placed under the row's name. Empty when the first 18 characters of both agree.
std::string texteNomDepart(const polygonaleFermee& p);
