// Bodies of the LISP functions that turn the current profile's computed cross sections into 3D
// geometry: terrain models, 3D faces, 3D lines and outlines. Each returns RTNORM when it ran,
// RTERROR when it refused (no current profile, state check).
#pragma once

int lspPtravToMnt();        // C:PTRAVTOMNT
int lspPtravTo3dFaces();    // C:PTRAVTO3DFACES
int lspLicar();             // C:LICAR
int lspLimitesLicar2d();    // C:LIMITESLICAR2D
int lspLimitesLicar3d();    // C:LIMITESLICAR3D
