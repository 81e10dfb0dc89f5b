// Pieces of work run on a few threads, the calling one among them.
//
// The threads are kept from one computation to the next, parked on a condition variable: a
// computation of a few milliseconds would otherwise pay for starting its threads, their stacks'
// pages faulted in again (the C library gives them back when a thread ends) and their first
// allocations. One computation at a time has the kept threads; another that starts meanwhile on
// another thread starts threads of its own, and a computation started from one of the pieces runs
// on the thread that started it.
#include "travauxParalleles.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<unsigned> limiteFils{0};

// False while this thread runs pieces: a computation started from a piece runs here.
thread_local bool horsDesMorceaux = true;

// One computation's pieces, taken one at a time by the threads that run it.
struct travail {
  size_t morceaux = 0;
  const std::function<void(size_t, unsigned)>* tache = nullptr;
  std::atomic<size_t> suivant{0};

  void executer(unsigned fil) {
    const bool avant = horsDesMorceaux;
    horsDesMorceaux = false;
    for (size_t m; (m = suivant.fetch_add(1, std::memory_order_relaxed)) < morceaux;) (*tache)(m, fil);
    horsDesMorceaux = avant;
  }
};

// The kept threads. A computation opens places for a number of them; each thread that wakes takes
// a place (its number, from 1) while there is one; the computation closes the places once its
// calling thread has no piece left to take, and returns when the threads that took one are done.
class equipe {
 public:
  ~equipe() {
    {
      std::lock_guard<std::mutex> v(verrou_);
      arret_ = true;
    }
    reveil_.notify_all();
    for (std::thread& t : fils_) t.join();
  }

  // Runs `t` on the calling thread and up to `autres` kept threads; false (nothing run) when the
  // threads are another computation's.
  bool executer(travail& t, unsigned autres) {
    std::unique_lock<std::mutex> occupe(occupee_, std::try_to_lock);
    if (!occupe.owns_lock()) return false;
    {
      std::lock_guard<std::mutex> v(verrou_);
      // Threads started when fewer are kept (those that cannot be had leave their share here).
      while (fils_.size() < autres) {
        try {
          fils_.emplace_back([this] { attendre(); });
        } catch (const std::system_error&) {
          break;
        } catch (const std::bad_alloc&) {
          break;
        }
      }
      autres = std::min<unsigned>(autres, static_cast<unsigned>(fils_.size()));
      courant_ = &t;
      places_ = autres;
      pris_ = 0;
      actifs_ = 0;
      ++generation_;
    }
    for (unsigned k = 0; k < autres; ++k) reveil_.notify_one();
    t.executer(0);
    std::unique_lock<std::mutex> v(verrou_);
    places_ = 0;  // nothing left to take: the threads not yet awake stay parked
    fin_.wait(v, [this] { return actifs_ == 0; });
    courant_ = nullptr;
    return true;
  }

 private:
  void attendre() {
    std::unique_lock<std::mutex> v(verrou_);
    uint64_t vue = 0;
    for (;;) {
      reveil_.wait(v, [&] { return arret_ || (generation_ != vue && pris_ < places_); });
      if (arret_) return;
      vue = generation_;
      const unsigned fil = ++pris_;
      ++actifs_;
      travail* t = courant_;
      v.unlock();
      t->executer(fil);
      v.lock();
      if (--actifs_ == 0) fin_.notify_one();
    }
  }

  std::mutex occupee_;  // held by the computation that has the threads
  std::mutex verrou_;
  std::condition_variable reveil_, fin_;
  std::vector<std::thread> fils_;
  travail* courant_ = nullptr;
  uint64_t generation_ = 0;
  unsigned places_ = 0, pris_ = 0, actifs_ = 0;
  bool arret_ = false;
};

equipe& equipeGardee() {
  static equipe e;
  return e;
}

// The same on threads started for this computation alone.
void executerSurFilsNeufs(travail& t, unsigned autres) {
  std::vector<std::thread> threads;
  try {
    threads.reserve(autres);
    for (unsigned f = 1; f <= autres; ++f) threads.emplace_back([&t, f] { t.executer(f); });
  } catch (const std::system_error&) {
    // No more threads to be had: those started and the calling one share the pieces.
  } catch (const std::bad_alloc&) {
  }
  t.executer(0);
  for (std::thread& th : threads) th.join();
}

}  // namespace

void limiterFilsCalcul(unsigned fils) { limiteFils.store(fils, std::memory_order_relaxed); }

unsigned filsCalculDisponibles() {
  const unsigned limite = limiteFils.load(std::memory_order_relaxed);
  if (limite > 0) return limite;
  unsigned n = 0;
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) n = static_cast<unsigned>(CPU_COUNT(&ensemble));
  if (n == 0) n = std::thread::hardware_concurrency();
  return std::clamp(n, 1u, kFilsMaxCalcul);
}

void executerEnParallele(size_t morceaux, unsigned fils, const std::function<void(size_t, unsigned)>& tache) {
  if (morceaux == 0) return;
  travail t;
  t.morceaux = morceaux;
  t.tache = &tache;
  const unsigned autres =
      !horsDesMorceaux ? 0u : static_cast<unsigned>(std::min<size_t>(std::max(fils, 1u), morceaux)) - 1;
  if (autres == 0) {
    t.executer(0);
    return;
  }
  if (!equipeGardee().executer(t, autres)) executerSurFilsNeufs(t, autres);
}
