// Bodies of the terrain LISP functions: each takes the current terrain model of the current
// drawing and runs one of its operations. Those that need a triangulated model alert "\nTerrain
// non spécifié" on a model without triangles and do nothing else. Each returns RTNORM when it
// ran, RTERROR when it refused.
#pragma once

int lspTriangul();
int lspTriangulFXYZ();
int lspTriangulFNXYZ();
int lspLoadTri();
int lspSaveTri();
int lspVniv();
int lspVtri();
int lspCacheTri();
int lsp3DTriTN();
int lspTn3DMaille();
int lspStatTriang();
int lspStatTriangVisibles();
int lspGererMnt();
