// Pieces of work run on a few threads, the calling one among them.
#include "travauxParalleles.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<unsigned> limiteFils{0};

}  // namespace

void limiterFilsCalcul(unsigned fils) { limiteFils.store(fils, std::memory_order_relaxed); }

unsigned filsCalculDisponibles() {
  const unsigned limite = limiteFils.load(std::memory_order_relaxed);
  if (limite > 0) return std::min(limite, kFilsMaxCalcul);
  unsigned n = 0;
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) n = static_cast<unsigned>(CPU_COUNT(&ensemble));
  if (n == 0) n = std::thread::hardware_concurrency();
  return std::clamp(n, 1u, kFilsMaxCalcul);
}

void executerEnParallele(size_t morceaux, unsigned fils, const std::function<void(size_t, unsigned)>& tache) {
  if (morceaux == 0) return;
  std::atomic<size_t> suivant{0};
  auto travailler = [&](unsigned fil) {
    for (size_t m; (m = suivant.fetch_add(1, std::memory_order_relaxed)) < morceaux;) tache(m, fil);
  };
  const unsigned autres = static_cast<unsigned>(std::min<size_t>(std::max(fils, 1u), morceaux)) - 1;
  std::vector<std::thread> threads;
  try {
    threads.reserve(autres);
    for (unsigned f = 1; f <= autres; ++f) threads.emplace_back(travailler, f);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and the calling one share the pieces.
  } catch (const std::bad_alloc&) {
  }
  travailler(0);
  for (std::thread& t : threads) t.join();
}
