// One row of an adjustment as the solver and the dump of a system it cannot solve both see it
// (private to the adjustment).
#pragma once

#include "compensation.h"

// Its observation, weight, misclosure L and coefficients: the plane coefficients of up to three
// points, or (point, +-1, 0) for a height difference.
struct ligneCompensation {
  int observation;
  double poids;
  double l;
  int nombre;    // coefficients used
  derivee d[3];
};
