// Work cut into pieces that several threads take in turn.
#include "Analyse/Courbes/calcul/enParallele.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

unsigned processeursDisponibles() {
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (sched_getaffinity(0, sizeof ensemble, &ensemble) == 0)
    return static_cast<unsigned>(std::max(CPU_COUNT(&ensemble), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

void executerEnParallele(size_t morceaux, unsigned fils, const std::function<void(size_t, unsigned)>& tache) {
  std::atomic<size_t> suivant{0};
  auto travailler = [&](unsigned fil) {
    for (size_t m; (m = suivant.fetch_add(1, std::memory_order_relaxed)) < morceaux;) tache(m, fil);
  };
  std::vector<std::thread> autres;
  const unsigned n = static_cast<unsigned>(std::min<size_t>(std::max(fils, 1u), morceaux));
  try {
    autres.reserve(n);
    for (unsigned f = 1; f < n; ++f) autres.emplace_back(travailler, f);
  } catch (const std::exception&) {
    // The threads started, the calling one at least, take every piece.
  }
  travailler(0);
  for (std::thread& t : autres) t.join();
}
