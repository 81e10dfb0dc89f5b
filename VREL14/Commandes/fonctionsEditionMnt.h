// Bodies of the terrain LISP functions that edit, cut and section the current terrain model.
// Those that need a triangulated model alert "\nTerrain non spécifié" on a model without
// triangles and do nothing else. Each returns RTNORM when it ran, RTERROR when it refused.
#pragma once

#include "Analyse/injectionLignes.h"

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
