// Bodies of the terrain LISP functions that analyse the current model: masks, volume and height
// charts, slope map, altitudes, optimisation and paths on the vertices. Those that need a
// triangulated model alert "\nTerrain non spécifié" on a model without triangles and do nothing
// else. Each returns RTNORM when it ran, RTERROR when it refused.
#pragma once

int lspPolHide();
int lspPolHideOut();
int lspPolDelTris();
int lspPolDelOut();
int lspHideAllTris();
int lspAllTrisVisibles();
int lspRevertTri();
int lspQVolumeCalc();
int lspCrbHautCapa();
int lspCartePentes();
int lspAdoucirTn();
int lspApproxPnt();
int lspOptimTri();
int lspProjSurPtsMnt();
int lspCheminSurMnt();
