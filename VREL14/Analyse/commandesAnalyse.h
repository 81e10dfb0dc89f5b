// Bodies of the terrain LISP functions of the analysis commands: comparison of two models,
// outlines and cutting, distance on the model, models drawn as 3D faces or moved, hidden
// triangles removed, the model shown again. Those that need the current model alert "\nTerrain
// non spécifié" when it has no triangle and do nothing else. Each returns RTNORM when it ran,
// RTERROR when it refused.
#pragma once

int lspCompareMnt();
int lspLimitesTn();
int lspLimitesTn3d();
int lspCouperEntite();
int lsp3DDist();
int lspTn3DFaces();
int lspMoveMnt();
int lspRemoveHidden();
int lspVoirTriangulation();
