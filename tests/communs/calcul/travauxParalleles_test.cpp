// Pieces of a computation on the kept threads: each piece run once, thread numbers within the
// count asked, one computation after another on the same threads, two at once from two threads,
// and a computation started from a piece run on that piece's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "travauxParalleles.h"

namespace {

// Runs `morceaux` pieces on `fils` threads; true when each ran once with a thread number below
// `fils`.
::testing::AssertionResult chaqueMorceauUneFois(size_t morceaux, unsigned fils) {
  std::unique_ptr<std::atomic<int>[]> passages(new std::atomic<int>[morceaux]());
  std::atomic<unsigned> filMax{0};
  executerEnParallele(morceaux, fils, [&](size_t m, unsigned f) {
    passages[m].fetch_add(1);
    for (unsigned v = filMax.load(); f > v && !filMax.compare_exchange_weak(v, f);) {
    }
  });
  for (size_t m = 0; m < morceaux; ++m)
    if (passages[m].load() != 1)
      return ::testing::AssertionFailure() << "piece " << m << " ran " << passages[m].load() << " times";
  if (filMax.load() >= std::max(fils, 1u)) return ::testing::AssertionFailure() << "thread number " << filMax.load();
  return ::testing::AssertionSuccess();
}

TEST(TravauxParalleles, ChaqueMorceauUneFoisDUnCalculALAutre) {
  // Fewer pieces than threads, one piece, one thread (or none asked), more threads than were kept
  // before, and the same again: the kept threads serve each computation once.
  const struct {
    size_t morceaux;
    unsigned fils;
  } cas[] = {{1000, 4}, {3, 8}, {1, 8}, {500, 1}, {500, 0}, {2000, 8}, {200, 12}, {7, 2}};
  for (int tour = 0; tour < 20; ++tour)
    for (const auto& c : cas) EXPECT_TRUE(chaqueMorceauUneFois(c.morceaux, c.fils)) << c.morceaux << " pieces, " << c.fils << " threads";
  executerEnParallele(size_t{0}, 8, [](size_t, unsigned) { ADD_FAILURE() << "no piece to run"; });
}

TEST(TravauxParalleles, DeuxCalculsEnMemeTemps) {
  // The second finds the kept threads taken and runs on threads of its own.
  std::atomic<bool> echec{false};
  auto calculs = [&] {
    for (int k = 0; k < 50; ++k)
      if (!chaqueMorceauUneFois(300, 4)) echec = true;
  };
  std::thread autre(calculs);
  calculs();
  autre.join();
  EXPECT_FALSE(echec.load());
}

TEST(TravauxParalleles, UnCalculLanceDUnMorceauTourneSurSonFil) {
  constexpr size_t kExterieurs = 16, kInterieurs = 50;
  std::vector<std::atomic<int>> passages(kExterieurs * kInterieurs);
  std::atomic<int> ailleurs{0}, filNonNul{0};
  executerEnParallele(kExterieurs, 4, [&](size_t e, unsigned) {
    const std::thread::id ici = std::this_thread::get_id();
    executerEnParallele(kInterieurs, 4, [&](size_t i, unsigned f) {
      passages[e * kInterieurs + i].fetch_add(1);
      if (std::this_thread::get_id() != ici) ++ailleurs;
      if (f != 0) ++filNonNul;
    });
  });
  for (const std::atomic<int>& p : passages) ASSERT_EQ(p.load(), 1);
  EXPECT_EQ(ailleurs.load(), 0);
  EXPECT_EQ(filNonNul.load(), 0);
  // The kept threads are free again afterwards.
  EXPECT_TRUE(chaqueMorceauUneFois(1000, 4));
}

}  // namespace
