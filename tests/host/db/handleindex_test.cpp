// The handle index and the stub store: what a map gives, for the handle patterns drawings have
// (runs from a seed, runs far apart sharing low bits, scattered handles, handles the run reaches
// after they were given, a run of hundreds of thousands and another past a gap), through growth,
// and with runs of handles added at once among handles added one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbstubstore.h"

namespace {

std::vector<uint64_t> motif(int cas) {
  std::vector<uint64_t> h;
  std::mt19937_64 alea(7);
  switch (cas) {
    case 0:  // a run from a seed
      for (uint64_t i = 1; i <= 40000; ++i) h.push_back(i);
      break;
    case 1:  // runs whose handles share their low bits
      for (uint64_t r = 0; r < 40; ++r)
        for (uint64_t i = 0; i < 1000; ++i) h.push_back((r << 32) + (i << 20) + 0x10);
      break;
    case 2:  // scattered, the extremes included
      h = {0, 1, ~uint64_t(0), ~uint64_t(0) - 1, uint64_t(1) << 63};
      for (int i = 0; i < 30000; ++i) h.push_back(alea());
      break;
    case 3:  // handles far ahead of the run, which the run reaches later
      h = {10000, 9000};
      for (uint64_t i = 1; i <= 20000; ++i) h.push_back(i);
      break;
    case 4:  // a long run (a terrain mesh's parts), then another past a gap
      for (uint64_t i = 1; i <= 300000; ++i) h.push_back(i);
      for (uint64_t i = 700000; i < 720000; ++i) h.push_back(i);
      break;
  }
  return h;
}

}  // namespace

TEST(HandleIndex, FindsWhatAMapFinds) {
  for (int cas = 0; cas < 5; ++cas) {
    SCOPED_TRACE(cas);
    zr::db::HandleIndex index;
    std::unordered_map<uint64_t, AcDbStub*> reference;
    std::vector<AcDbStub> stubs(3);
    const std::vector<uint64_t> handles = motif(cas);
    for (size_t i = 0; i < handles.size(); ++i) {
      AcDbStub* s = &stubs[i % 3];
      if (i % 4 == 0) {
        // Reserved first, then given its stub.
        index.add(handles[i], nullptr);
        reference.emplace(handles[i], nullptr);
        index.add(handles[i], s);  // adding again changes nothing
        EXPECT_EQ(index.find(handles[i]), std::optional<AcDbStub*>(nullptr));
      }
      index.set(handles[i], s);
      reference[handles[i]] = s;
    }
    for (const auto& [h, s] : reference) {
      const std::optional<AcDbStub*> found = index.find(h);
      ASSERT_TRUE(found.has_value()) << h;
      EXPECT_EQ(*found, s) << h;
    }
    // Handles never given are not found (neighbours of those given included, and handle 0,
    // which is kept apart from the table: given only in the scattered case).
    EXPECT_EQ(index.contains(0), reference.count(0) != 0);
    for (uint64_t h : handles)
      for (uint64_t voisin : {h + 1, h + 8, h ^ (uint64_t(1) << 40)})
        EXPECT_EQ(index.contains(voisin), reference.count(voisin) != 0) << voisin;
  }
}

// Handles given one by one and in runs (a mesh's parts added in bulk), as a database gives them:
// each run from the seed, singles and a reserved handle before, between and after runs, two runs
// back to back, a run of one, a single placed far above (a reference read from a file) that later
// runs pass under, and a run last.
TEST(HandleIndex, RunsFoundAmongSingleHandles) {
  zr::db::StubStore<AcDbStub> store;
  zr::db::HandleIndex index(&store);
  std::unordered_map<uint64_t, AcDbStub*> reference;
  uint64_t seed = 1;
  const auto single = [&](uint64_t handle) {
    AcDbStub& s = store.emplace_back();
    index.set(handle, &s);
    reference[handle] = &s;
  };
  const auto run = [&](size_t count) {
    const size_t first = store.size();
    for (size_t i = 0; i < count; ++i) reference[seed + i] = &store.emplace_back();
    index.addRun(seed, count, first);
    seed += count;
  };
  for (int i = 0; i < 20; ++i) single(seed++);
  single(900000);
  index.add(seed, nullptr);  // reserved: taken, no stub
  reference.emplace(seed++, nullptr);
  run(50000);
  run(3);
  for (int i = 0; i < 5; ++i) single(seed++);
  run(1);
  run(70000);
  for (int i = 0; i < 10000; ++i) single(seed++);
  run(500);  // the last: the handle past it has no entry
  for (const auto& [h, s] : reference) {
    const std::optional<AcDbStub*> found = index.find(h);
    ASSERT_TRUE(found.has_value()) << h;
    EXPECT_EQ(*found, s) << h;
  }
  for (uint64_t h : {uint64_t(0), seed, seed + 1, uint64_t(899999), uint64_t(900001), ~uint64_t(0)})
    EXPECT_FALSE(index.contains(h)) << h;
}

TEST(StubStore, StubsKeepTheirPlaceAndOrder) {
  zr::db::StubStore<AcDbStub> store;
  std::vector<AcDbStub*> places;
  for (int i = 0; i < 10000; ++i) {
    AcDbStub& s = store.emplace_back();
    s.key = i + 1;
    places.push_back(&s);
  }
  ASSERT_EQ(store.size(), 10000u);
  int64_t attendu = 1;
  for (const AcDbStub& s : store) {
    EXPECT_EQ(&s, places[size_t(attendu - 1)]);
    EXPECT_EQ(s.key, attendu++);
  }
  EXPECT_EQ(&store[9999], places.back());
}
