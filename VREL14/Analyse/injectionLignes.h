// C:INJLICAR: characteristic lines (breaklines) laid onto the current terrain model, and what
// laying one line did. RTNORM when the command ran, RTERROR when it refused.
#pragma once

#include "db/dbid.h"

class modeleTerrain;

int lspInjLicar();
// The plan distance within which a breakline's point stands for the model's nearest vertex.
constexpr double kAccrochageLignes = 1.0;
// What laying one line or polyline onto the model did, stretch by stretch.
struct bilanInjection {
  int injectes = 0;      // straight stretches now edges of the model
  int sansSommet = 0;    // straight stretches with an end farther than the snap distance from every vertex
  int arcs = 0;          // arc stretches, never laid
  int nonForces = 0;     // straight stretches whose edge could not be made
  int pointsSansSommet = 0;
  double premierSansSommet[2] = {0.0, 0.0};  // the first point without a vertex, when there is one
};
// Lays one line or polyline onto the model: each straight stretch forced as an edge between the
// vertices within `accrochage` (plan) of its ends; a stretch whose edge cannot be made is
// reported at once, the rest is counted in the result.
bilanInjection injecterLigneCaracteristique(modeleTerrain& m, AcDbObjectId entite, double accrochage);
