// The closed traverse: the angular misclosure spread equally over the angles, the coordinate
// misclosure spread over the legs in proportion to their lengths (compass rule), the altitudes
// carried with one of four levelling modes, and the HTML report of the computation.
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
// fore-sight: the exterior angle of a traverse run clockwise.
#pragma once

#include "CHtmlDocument.h"
#include "observationPolygonale.h"
#include "suiviCalcul.h"

// Adjusts the traverse from the start station (x0, y0, z0) and the bearing of the leg of row 0,
// angles and bearing in the unit `unite`. X, Y and Z receive one entry per station (index i =
// station i; station 0 keeps the start's coordinates). With levelling the rows' height
// differences become the corrected ones. With a document the report is added to it.
//
// The angular misclosure is taken within half a turn: a traverse run anticlockwise (its angles
// are then the interior ones) is adjusted as well as one run clockwise.
//
// Refused with a message, rows, arrays and document left as they were: no row, a value that is
// not a finite number, legs whose lengths add up to 0, or results that are not finite numbers.
bool calculerPolygonaleFermee(const char* numeroDepart, double x0, double y0, double z0, double gisement,
                              int modeNivellement, int unite, observationsPolygonale& lignes,
                              CArray<double, double>& X, CArray<double, double>& Y, CArray<double, double>& Z,
                              CHtmlDocument* rapport, messagesCalcul& messages);
