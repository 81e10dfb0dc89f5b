// Local extensions of a terrain TIN: closing gaps around chains of edges with a fan around one
// vertex or a strip between two chains. (Inserting one vertex: `triangulateurMnt`.)
#pragma once

#include <cstdint>
#include <span>

#include "mntTriangles.h"

// The fan of triangles joining vertex a to the edges chaine[debut .. debut + nombre - 1]
// (nombre -1 = to the end). Refused with "\nErruer" on bad arguments (model unchanged).
void triangulerEventail(mntTriangles& m, int a, std::span<const uint32_t> chaine, int debut, int nombre);
// The strip of triangles between chain A (from vertex a) and chain B (from vertex b).
// Counts of -1 mean the whole chain. Refused with "\nErreur !!" on bad arguments.
void triangulerBande(mntTriangles& m, std::span<const uint32_t> chaineA, int a, std::span<const uint32_t> chaineB,
                     int b, int debutA, int nombreA, int debutB, int nombreB);
