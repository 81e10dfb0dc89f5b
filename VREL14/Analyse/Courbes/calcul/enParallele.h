// Work cut into pieces that several threads take in turn.
#pragma once

#include <cstddef>
#include <functional>

// The processors the program may run on (its affinity), 1 at least.
unsigned processeursDisponibles();

// Runs tache(morceau, fil) for every piece in [0, morceaux) on up to `fils` threads, the calling
// one (fil 0) among them, each taking the next piece not taken; returns once every piece is done.
// A thread that cannot be started leaves its pieces to the others. `tache` must not throw.
void executerEnParallele(size_t morceaux, unsigned fils, const std::function<void(size_t, unsigned)>& tache);
