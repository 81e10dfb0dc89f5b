// A numbering of the nodes of a graph that keeps linked nodes close (reverse Cuthill-McKee), so
// that a matrix whose non-zeros follow the links is banded.
#pragma once

#include <vector>

// `voisins[i]` lists the nodes linked to node i (each link given both ways, duplicates allowed).
// The result gives each node's position (0 .. n - 1). Deterministic: ties go to the lower degree,
// then the lower index.
std::vector<int> ordreBande(const std::vector<std::vector<int>>& voisins);
