// The open traverse: from a known start station A to a known arrival station B, each with a
// known reference bearing. The bearings are carried from A to B, the angular misclosure at B is
// spread over the stations, the coordinate misclosure over the legs in proportion to their
// lengths (compass rule), and the altitudes are carried with a levelling mode so that they close
// on B's altitude. The HTML report of the computation goes with it.
//
//   ref. g_A       a_0           a_1                 a_B      ref. g_B
//       \    A ------------> S_1 ------> ... ------> B    /
//              leg of row 0       leg of row 1       (last row)
//
// Row i is the leg from S_i to the station named in row i (S_0 = A, S_i the station named in
// row i - 1); the last row's station is B. Angles are measured clockwise from the back-sight to
// the fore-sight: a_0 at A from the reference of g_A, a_B at B towards the reference of g_B.
#pragma once

#include "CHtmlDocument.h"
#include "observationPolygonale.h"
#include "suiviCalcul.h"

// A station of known coordinates and reference bearing.
struct stationConnue {
  CString nom;
  double x = 0.0, y = 0.0, z = 0.0;
  double gisement = 0.0;
};

// Adjusts the traverse from `depart` to `arrivee`, with the angle `fermeture` measured at the
// arrival, angles and bearings in the unit `unite`. The rows' angles become their values within
// [0, turn); with levelling their height differences become the corrected ones. X and Y receive
// the adjusted end of each leg (the last one falls on the arrival); Z receives the altitude at
// the start of each leg (entry 0 is the start's). With a document the report is added to it.
//
// The angular misclosure at the arrival is taken within half a turn, so that a traverse that
// turns round by whole turns has none.
//
// Refused with a message, rows, arrays and document left as they were: no row, a value that is
// not a finite number, legs whose lengths add up to 0, an angular misclosure beyond one grade
// (or its share of the turn in the other units) per measured angle, or results that are not
// finite numbers.
bool calculerPolygonaleOuverte(const stationConnue& depart, const stationConnue& arrivee, double fermeture,
                               int modeNivellement, int unite, observationsPolygonale& lignes,
                               CArray<double, double>& X, CArray<double, double>& Y, CArray<double, double>& Z,
                               CHtmlDocument* rapport, messagesCalcul& messages);
