// Independent pieces of a computation shared among a few threads: each piece writes its own
// result, so the outcome does not depend on which thread ran it nor when.
#pragma once

#include <cstddef>
#include <functional>

// Most threads a computation uses by default. Its passes are bound by memory more than by the
// processor: past four threads they gain next to no elapsed time, and each thread more adds
// processor time (its share of the caches and of the memory's bandwidth, its wake-ups).
constexpr unsigned kFilsMaxCalcul = 4;

// The threads a computation may use: the processors this process may run on, at least 1 and at
// most kFilsMaxCalcul, or the limit set below as it was set.
unsigned filsCalculDisponibles();
// Sets that limit for the whole process (0: none); the tests run their computations with 1
// thread and with several.
void limiterFilsCalcul(unsigned fils);

// Runs tache(morceau, fil) for every piece in [0, morceaux), each exactly once, on up to `fils`
// threads, the calling thread (fil 0) one of them, each taking the next piece not taken; `fil`
// names the thread, for scratch memory of its own (below the number of threads). The threads
// are kept for the next computation; when one cannot be had, those running (the calling one at
// least) take its share. Called from a piece, it runs every piece on the calling thread (fil 0).
// Returns once every piece is done. Tasks must not throw and must touch disjoint data.
void executerEnParallele(size_t morceaux, unsigned fils, const std::function<void(size_t, unsigned)>& tache);
// The same for pieces numbered by int, that need not know their thread.
inline void executerEnParallele(int n, unsigned fils, const std::function<void(int)>& tache) {
  if (n > 0)
    executerEnParallele(static_cast<size_t>(n), fils, [&tache](size_t i, unsigned) { tache(static_cast<int>(i)); });
}
