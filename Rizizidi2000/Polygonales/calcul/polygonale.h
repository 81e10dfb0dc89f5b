// The traverse engine: the closed and the open traverse, computed into results that hold every
// figure their reports show. Both carry bearings from station to station, spread the coordinate
// misclosure over the legs in proportion to their lengths (compass rule) and carry the altitudes
// with one of four levelling modes; they differ in what they close on.
//
// Closed traverse:
//
//        N(n-1) = start ---- leg of row 0 ----> N(0)
//           ^                                     |
//           |  leg of row n-1                     | leg of row 1
//           |                                     v
//        N(n-2) <-------------- ... ---------- N(1)
//
// Row i is the leg from station i to station i + 1 (mod n); station 0 is the start station and
// station i (i >= 1) the station named in row i - 1, so the last row names the start station
// again. The angle of row i is measured at station i, clockwise from the back-sight to the
// fore-sight: the exterior angle of a traverse run clockwise (as drawn above), the interior angle
// of one run anticlockwise. The direction is told by the angles themselves: exterior angles add
// up to (n + 2) half turns, interior ones to (n - 2). The angular misclosure of the interior
// angles is spread equally over the angles.
//
// Open traverse, from a known start station A to a known arrival station B, each with a known
// reference bearing:
//
//   ref. g_A       a_0           a_1                 a_B      ref. g_B
//       \    A ------------> S_1 ------> ... ------> B    /
//              leg of row 0       leg of row 1       (last row)
//
// Row i is the leg from S_i to the station named in row i (S_0 = A, S_i the station named in
// row i - 1); the last row's station is B. Angles are measured clockwise from the back-sight to
// the fore-sight: a_0 at A from the reference of g_A, a_B at B towards the reference of g_B. The
// angular misclosure at B is spread over the stations, and the altitudes close on B's.
#pragma once

#include <string>
#include <vector>

#include "Polygonales/calcul/observationPolygonale.h"
#include "suiviCalcul.h"

// The coordinate adjustment of the legs by the compass rule. Per leg i: its adjusted bearing, its
// measured components (d sin g, d cos g), and its share of the misclosure (d_i / L f, added to
// the components: the corrected components are dx + cx, dy + cy).
struct compensationJambes {
  std::vector<double> gisements, dx, dy, cx, cy;
  double sommeDistances = 0.0, sommeDx = 0.0, sommeDy = 0.0;
  double fx = 0.0, fy = 0.0;  // the misclosure spread: what the corrected components add
  // The linear misclosure |(fx, fy)| and the traverse's length over it (the N of "1:N"); 0 when
  // the traverse closes exactly.
  double fermetureLineaire() const;
  double rapportFermeture() const;
  // Whether the linear misclosure is beyond the tolerance 1:`limite`: longer than the traverse's
  // length over `limite`.
  bool fermetureDepassee(double limite) const;
};

// The tolerance of the linear misclosure when the surveyor sets none: 1:5000 of the traverse's
// length. The computation spreads whatever misclosure it finds; the tolerance only says when the
// misclosure calls for a look at the distances and angles.
constexpr double kToleranceLineaireParDefaut = 5000.0;
// The line said on the command line when the linear misclosure of the traverse `sorte` ("fermée",
// "ouverte") is beyond the tolerance 1:`limite`; empty when it is within.
std::string avertissementFermetureLineaire(const char* sorte, const compensationJambes& jambes, double limite);

// The altitudes carried along the legs. With levelling (`applique`), per leg its adjusted length
// (from the adjusted stations), its correction and its corrected height difference; the sums of
// the measured height differences and of the lengths (or of their square roots); `ecart` the
// altitude misclosure spread. Without levelling the height differences are carried as measured.
struct nivellementJambes {
  bool applique = false;
  std::vector<double> mesurees, longueurs, corrections, corrigees;
  double sommeDenivelees = 0.0, sommeLongueurs = 0.0, ecart = 0.0;
};

// The unit check of the angular misclosure of a traverse of `angles` measured angles: one grade
// per angle, or its share of the turn in the other units. No field error comes near it (the
// surveyor's tolerance is milligrades); angles read in another unit than they were measured in,
// or a reference bearing taken the wrong way round, go far beyond: the computation is refused.
double limiteUniteAngulaire(int angles, int unite);
// The name of an angle unit in the reports and messages ("grades", "degrés", "radians").
const char* nomUniteAngle(int unite);

// A closed traverse computed, with what it was computed from.
struct polygonaleFermee {
  stationConnue depart;  // its bearing: that of the leg of row 0
  int modeNivellement = kSansNivellement;
  int unite = 0;
  observationsPolygonale mesures;  // the rows as given
  // The rows as adjusted: with levelling, their height differences become the corrected ones.
  observationsPolygonale lignes;

  double tour = 400.0;
  // Run anticlockwise: the measured angles are the interior ones (clockwise: the exterior ones).
  bool antihoraire = false;
  // Per row: the exterior and interior angles (one of them the measured angle, the other the turn
  // less it), and both corrected.
  std::vector<double> exterieur, interieur, interieurCorrige, exterieurCorrige;
  double somme = 0.0;       // of the interior angles
  double erreur = 0.0;      // their misclosure: somme - (n - 2) half turns, within half a turn
  double correction = 0.0;  // per angle: erreur / n, taken off each interior angle
  compensationJambes jambes;
  nivellementJambes nivellement;
  std::vector<double> X, Y, Z;  // station i (station 0: the start)
};

// An open traverse computed, with what it was computed from.
struct polygonaleOuverte {
  stationConnue depart, arrivee;
  double fermeture = 0.0;  // the angle measured at the arrival
  int modeNivellement = kSansNivellement;
  int unite = 0;
  observationsPolygonale mesures;  // the rows as given
  // The rows as adjusted: their angles within [0, turn); with levelling their height
  // differences become the corrected ones.
  observationsPolygonale lignes;

  double tour = 400.0;
  std::vector<double> angles;  // per row, within [0, turn)
  std::vector<double> G;       // per row, the bearing carried (not reduced to a turn)
  double Gn = 0.0;             // the bearing carried at the arrival (not reduced)
  double E = 0.0;              // the angular misclosure's share per measured angle
  double erreurAngulaire = 0.0;  // the angular misclosure spread: (n + 1) E
  // Per row, then at the arrival (entry n): the bearing carried within [0, turn), the share of
  // the misclosure taken off it (-(i + 1) E) and the compensated bearing within [0, turn).
  std::vector<double> gisementsPortes, erreursAngulaires, gisementsCompenses;
  compensationJambes jambes;
  nivellementJambes nivellement;
  // The adjusted end of each leg (the last one is the arrival) and the altitude at the start of
  // each leg (entry 0: the start's).
  std::vector<double> X, Y, Z;
};

// Adjusts the closed traverse from the start station (its bearing that of the leg of row 0),
// angles and bearing in the unit `unite`, into `resultat`.
//
// The angular misclosure is taken within half a turn: a traverse run anticlockwise (its angles
// are then the interior ones) is adjusted as well as one run clockwise, and its results name its
// angles for what they are (`antihoraire`).
//
// Refused with a message, `resultat` left as it was: no row, a value that is not a finite
// number, legs whose lengths add up to 0, an angular misclosure beyond the unit check (one grade,
// or its share of the turn in the other units, per angle), or results that are not finite numbers.
bool calculerPolygonaleFermee(const stationConnue& depart, int modeNivellement, int unite,
                              const observationsPolygonale& lignes, polygonaleFermee& resultat,
                              messagesCalcul& messages);

// Adjusts the open traverse from `depart` to `arrivee`, with the angle `fermeture` measured at the
// arrival, angles and bearings in the unit `unite`, into `resultat`.
//
// The angular misclosure at the arrival is taken within half a turn, so that a traverse that
// turns round by whole turns has none.
//
// Refused with a message, `resultat` left as it was: no row, a last row that does not name the
// arrival, a value that is not a finite number, legs whose lengths add up to 0, an angular
// misclosure beyond the unit check (one grade, or its share of the turn in the other units, per
// measured angle), or results that are not finite numbers.
bool calculerPolygonaleOuverte(const stationConnue& depart, const stationConnue& arrivee, double fermeture,
                               int modeNivellement, int unite, const observationsPolygonale& lignes,
                               polygonaleOuverte& resultat, messagesCalcul& messages);
