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
// The part of the model's plan diagonal within which a line's point stands for a vertex.
constexpr double kAccrochageRelatif = 1e-3;
double accrochageParDefaut(const modeleTerrain& m);
// Lays one line or polyline onto the model: each straight stretch forced as an edge between the
// vertices within `accrochage` (plan) of its ends; a stretch that cannot be forced is reported.
void injecterLigneCaracteristique(modeleTerrain& m, AcDbObjectId entite, double accrochage);
