// The fingerprint of a terrain model's network: what a section, a ground line or any other cut of
// the model reads of it, so that a result cut from the model is known to belong to another state
// of it once the model was triangulated again, edited, given breaklines or renamed.
#pragma once

#include <cstdint>

class modeleTerrain;

// A 64-bit fingerprint of the model's identifier, name, vertices (x, y, z), edges (ends and
// triangles) and triangles (sides and visibility). The drawing flags of the edges (made,
// marked by a contour being filled) are left out: drawing the model changes nothing of it.
uint64_t empreinteModele(const modeleTerrain& mnt);
