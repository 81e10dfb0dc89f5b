// The contour parameter record: what the placement dialog (131) fills and the contour engine,
// its drawing and its labels read.
#pragma once

#include "compat/cstring.h"
#include "idDessin.h"

// Which levels are traced.
enum modePlacementCourbes : int {
  kToutesCourbes = 0,     // every level of the altitude range (the model's at first)
  kIntervalleCourbes = 1,  // every level of the range the person typed
  kUneSeuleCourbe = 2,     // one level, `altitudeMax`, as a master line
};

// How a line becomes an entity.
enum lissageCourbes : int {
  kSansLissage = 0,     // polyline through the traced points
  kPolyligneLissee = 1,  // polyline sampled on a quadratic B-spline of the points
  kSplineLissee = 2,     // spline entity of that B-spline
};

// Where a label stands.
enum positionEtiquetteCourbe : int {
  kEtiquetteAuDessus = 0,       // baseline on the line
  kEtiquetteSurCourbe = 1,      // the line through the middle of the text
  kEtiquetteSurCourbeCoupee = 2,  // the same, the line erased under the text
};

struct parametresPlacementCourbes {
  CString calqueMaitresses;   // layer of master lines and their labels
  CString calqueSecondaires;  // layer of the other lines
  int mode = kToutesCourbes;
  // Z' = echelleZ x level + decalageZ: the elevation of a line and of its labels.
  double echelleZ = 0.0;
  double decalageZ = 0.0;
  // Master interval; 0, or less than the interval, means no master lines.
  double equidistanceMaitresse = 0.0;
  double equidistance = 1.0;
  double altitudeMax = 0.0;  // top of the range (not traced); in mode 2 the single level
  double altitudeMin = 0.0;
  int lissage = kSansLissage;
  int etiquettes = 0;  // 1: master lines are labelled
  CString style;       // text style name of the labels (may be empty: the current style)
  double hauteurTexte = 0.0;
  double espacement = 0.0;  // arc length between labels
  int positionEtiquette = kEtiquetteAuDessus;
  idDessin styleId;  // resolved from `style` by the first label; null until then
};
