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
// Lays one line or polyline onto the model: each straight stretch forced as an edge between the
// vertices within 1.0 of its ends.
void injecterLigneCaracteristique(modeleTerrain& m, AcDbObjectId entite);
