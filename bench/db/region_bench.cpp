// The area of a large region from its modeller text: a regular polygon of N sides, as
// bench/db/region_polygone.py writes it into a drawing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "db/acisregion.h"
#include "db/modelerdata.h"
#include "modeleur_binaire.h"

namespace {

std::vector<std::string> polygonText(int64_t n) {
  std::vector<std::string> sat = {"700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010",
                                  "body $-1 -1 $-1 $1 $-1 $-1 #", "lump $-1 -1 $-1 $-1 $2 $0 #",
                                  "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
                                  "face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single #",
                                  "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
                                  "loop $-1 -1 $-1 $-1 $6 $3 #"};
  auto point = [n](int64_t i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i % n) / static_cast<double>(n);
    return std::pair{1000 * std::cos(a), 1000 * std::sin(a)};
  };
  char buf[256];
  for (int64_t i = 0; i < n; ++i) {
    // Side i: coedge 6+5i, edge 7+5i, its start vertex 8+5i, that vertex's point 9+5i, its line 10+5i.
    const int64_t b = 5 * i, j = 5 * ((i + 1) % n), k = 5 * ((i + n - 1) % n);
    const auto [x0, y0] = point(i);
    const auto [x1, y1] = point(i + 1);
    const double len = std::hypot(x1 - x0, y1 - y0);
    std::snprintf(buf, sizeof buf, "coedge $-1 -1 $-1 $%lld $%lld $-1 $%lld forward $5 $-1 #", (long long)(6 + j),
                  (long long)(6 + k), (long long)(7 + b));
    sat.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "edge $-1 -1 $-1 $%lld 0 $%lld %.17g $%lld $%lld forward @7 unknown #",
                  (long long)(8 + b), (long long)(8 + j), len, (long long)(6 + b), (long long)(10 + b));
    sat.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "vertex $-1 -1 $-1 $%lld $%lld #", (long long)(7 + b), (long long)(9 + b));
    sat.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "point $-1 -1 $-1 %.17g %.17g 0 #", x0, y0);
    sat.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "straight-curve $-1 -1 $-1 %.17g %.17g 0 %.17g %.17g 0 I I #", x0, y0,
                  (x1 - x0) / len, (y1 - y0) / len);
    sat.emplace_back(buf);
  }
  sat.emplace_back("End-of-ACIS-data");
  return sat;
}

// A line of /proc/self/status, in kB.
double statusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size()));
  return 0;
}

// Counters: "Mo_en_plus", the peak resident memory of the reading beyond what the process held
// before it (the text included), in MB.
void BM_RegionArea(benchmark::State& state) {
  const int64_t n = state.range(0);
  const std::vector<std::string> text = polygonText(n);
  const double expected = n / 2.0 * 1e6 * std::sin(2 * std::numbers::pi / static_cast<double>(n));
  double extra = 0;
  for (auto _ : state) {
    malloc_trim(0);  // what earlier runs freed goes back to the system
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const double before = statusKb("VmRSS:");
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(text);
    extra = (statusKb("VmHWM:") - before) / 1024.0;
    if (!r.ok || std::fabs(r.area - expected) > 1e-6 * expected) state.SkipWithError(r.why.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.counters["Mo_en_plus"] = extra;
}
BENCHMARK(BM_RegionArea)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A square with N square holes of side 2 in a grid (N a square number): the holes are checked
// against each other.
void BM_RegionAreaHoles(benchmark::State& state) {
  const auto k = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  const double side = 3.0 * k + 1;
  std::vector<std::vector<P>> loops = {{{0, 0}, {side, 0}, {side, side}, {0, side}}};
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const double x = 1 + 3.0 * i, y = 1 + 3.0 * j;
      loops.push_back({{x, y}, {x, y + 2}, {x + 2, y + 2}, {x + 2, y}});
    }
  const std::vector<std::string> text = polygonBody(loops);
  const double expected = side * side - 4.0 * k * k;
  for (auto _ : state) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(text);
    if (!r.ok || std::fabs(r.area - expected) > 1e-6 * expected) state.SkipWithError(r.why.c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RegionAreaHoles)->Arg(10000)->Arg(40000)->Arg(90000)->Unit(benchmark::kMillisecond);

// The polygon's binary form in chunks of 127 bytes, as a drawing holds it: "Mo_en_plus" as
// above, the chunks already held.
void BM_RegionAreaBinary(benchmark::State& state) {
  const int64_t n = state.range(0);
  std::vector<std::vector<uint8_t>> chunks;
  size_t size = 0;
  {
    const std::vector<uint8_t> bytes = binaryForm(polygonText(n));
    for (size_t at = 0; at < bytes.size(); at += 127)
      chunks.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + 127, bytes.size())));
    size = bytes.size();
  }
  struct Held : zr::db::ByteChunks {
    const std::vector<std::vector<uint8_t>>* all = nullptr;
    size_t at = 0;
    bool next(const uint8_t*& p, size_t& len) override {
      if (at >= all->size()) return false;
      p = (*all)[at].data();
      len = (*all)[at++].size();
      return true;
    }
  };
  const double expected = n / 2.0 * 1e6 * std::sin(2 * std::numbers::pi / static_cast<double>(n));
  double extra = 0;
  for (auto _ : state) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusKb("VmRSS:");
    Held held;
    held.all = &chunks;
    const zr::db::RegionArea r = zr::db::regionArea(zr::db::readSab(held, size));
    extra = (statusKb("VmHWM:") - before) / 1024.0;
    if (!r.ok || std::fabs(r.area - expected) > 1e-6 * expected) state.SkipWithError(r.why.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.counters["Mo_en_plus"] = extra;
}
BENCHMARK(BM_RegionAreaBinary)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
