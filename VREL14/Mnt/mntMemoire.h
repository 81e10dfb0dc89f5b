// Array growth shared by the three TIN layers (private to the kernel).
#pragma once

#include <cstddef>

// The capacity after growing by `pas` records; a step below 1 grows by half the capacity
// (at least 16). -1 when the array would pass what one allocation may hold.
int capaciteAgrandie(int capacite, int pas, size_t tailleRecord);
// Frees a layer's array through the logged memory functions; null frees nothing.
void libererMemoire(void* p);
