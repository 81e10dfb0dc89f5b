// The area of a large region from its modeller text: a regular polygon of N sides, as
// bench/db/region_polygone.py writes it into a drawing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "db/acisregion.h"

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

}  // namespace
