// Bodies of the terrain LISP functions that edit, cut and section the current terrain model.
// Those that need a triangulated model alert "\nTerrain non spécifié" on a model without
// triangles and do nothing else. Each returns RTNORM when it ran, RTERROR when it refused.
#pragma once

#include "db/dbid.h"

class modeleTerrain;

int lspPermut();
int lspDeltri();
int lspAddTri();
int lspAffineTri();
int lspLireAlti();
int lsp3DSuppr();
int lsp3DPermut();
int lspTnTransformZ();
int lspQPrelev();
int lspProjeterSurMnt();
int lspEntreesTerre();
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
