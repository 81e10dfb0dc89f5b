// The arrays a triangulation fills, reserved before it.
#pragma once

#include "mntTriangles.h"

// Allocates the edge array (3 edges a vertex, step 100) and the triangle array (2 a vertex,
// step 50) when they are missing (no capacity); 1 when both exist afterwards.
int reserverTableaux(mntTriangles& tin);
