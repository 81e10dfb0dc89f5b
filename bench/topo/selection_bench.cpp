// Selections of survey points: the survey-points plug-in's select_all (a set of every point
// block of the current table, built by acedSSAdd one block at a time) on drawings of 30,000 and
// 90,000 points, run through LISP as a program calls it; and the host's own selection paths on
// the same drawings (ssget "X", acedSSAdd then acedSSName/acedSSDel). Each must grow linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/docman.h"
#include "app/loader.h"
#include "core/console.h"
#include "db/entlist.h"
#include "ed/selset.h"
#include "lisp/interp.h"

namespace {

// One drawing per size holding that many survey points (each a point block with its
// attributes), made once; the plug-ins are loaded with the first.
// The drawing made before for that size, made current; null when there is none yet.
AcApDocument* madeBefore(const std::map<int, AcApDocument*>& drawings, int size) {
  auto found = drawings.find(size);
  if (found == drawings.end()) return nullptr;
  acDocManagerPtr()->activateDocument(found->second);
  return found->second;
}

AcApDocument* drawingOf(int points) {
  static std::map<int, AcApDocument*> drawings;
  if (AcApDocument* made = madeBefore(drawings, points)) return made;
  auto& console = zr::Console::instance();
  console.setEcho(false);
  AcApDocument* doc = acDocManagerPtr()->newDocument();
  if (drawings.empty()) {
    zr::app::setPluginDirectory(ZR_PLUGIN_DIR);
    std::string message;
    for (const char* plugin : {"Rizizidi2000", "vrel2000"})
      if (zr::app::loadApplication(plugin, message) == nullptr) std::fprintf(stderr, "%s\n", message.c_str());
  }
  // Points on a 5 m grid, numbered from 1, code 1, heights that roll.
  char program[256];
  std::snprintf(program, sizeof program,
                "(setq i 0) (repeat %d (add_pt (itoa (1+ i)) 1 (list (* 5.0 (rem i 300)) (* 5.0 (/ i 300)))"
                " (+ 100.0 (* 0.001 i)) \"\") (setq i (1+ i)))",
                points);
  zr::lisp::Value v;
  std::string error;
  if (!zr::lisp::evalText(program, v, error)) std::fprintf(stderr, "add_pt : %s\n", error.c_str());
  console.takeOutput();
  drawings[points] = doc;
  return doc;
}

// The set a LISP expression gives, its length; the set is freed (LISP keeps its sets).
long runSelection(const char* expression) {
  zr::lisp::Value v;
  std::string error;
  if (!zr::lisp::evalText(expression, v, error) || v.kind != zr::lisp::Kind::Picks) return -1;
  long n = 0;
  acedSSLength(v.name, &n);
  acedSSFree(v.name);
  return n;
}

void selectAll(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  drawingOf(points);
  long n = 0;
  for (auto _ : state) n = runSelection("(select_all)");
  if (n != points) state.SkipWithError(("select_all gave " + std::to_string(n) + " blocks").c_str());
  state.SetComplexityN(points);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(selectAll)->Arg(30'000)->Arg(90'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void ssgetX(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  drawingOf(points);
  long n = 0;
  for (auto _ : state) n = runSelection("(ssget \"X\" '((0 . \"INSERT\")))");
  if (n != points) state.SkipWithError(("ssget gave " + std::to_string(n) + " blocks").c_str());
  state.SetComplexityN(points);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(ssgetX)->Arg(30'000)->Arg(90'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A drawing of `polylines` lightweight polylines of 500 vertices and as many lines, made once.
AcApDocument* polylinesOf(int polylines) {
  static std::map<int, AcApDocument*> drawings;
  if (AcApDocument* made = madeBefore(drawings, polylines)) return made;
  AcApDocument* doc = acDocManagerPtr()->newDocument();
  for (int k = 0; k < polylines; ++k) {
    resbuf head{};
    resbuf* tail = &head;
    auto add = [&](resbuf* rb) { tail = tail->rbnext = rb; };
    add(acutBuildList(RTDXF0, "LWPOLYLINE", 100, "AcDbEntity", 8, "0", 100, "AcDbPolyline", 90, 500, 70, 0, 0));
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    for (int v = 0; v < 500; ++v) {
      const double p[3] = {10.0 * v, 7.0 * k + std::sin(v * 0.1), 0.0};
      add(acutBuildList(10, p, 0));
    }
    acdbEntMake(head.rbnext);
    acutRelRb(head.rbnext);
    const double a[3] = {0.0, 7.0 * k, 0.0}, b[3] = {100.0, 7.0 * k + 3.0, 0.0};
    resbuf* line = acutBuildList(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
    acdbEntMake(line);
    acutRelRb(line);
  }
  drawings[polylines] = doc;
  return doc;
}

// ssget "X" with a type filter on polylines of 500 vertices and as many lines: keeping the lines
// (each polyline turned away) and keeping the polylines. The entity's type answers such a filter
// without its data written out (it was 24 to 39 us a polyline, against 1.6 us a line).
void ssgetXType(benchmark::State& state) {
  const int polylines = static_cast<int>(state.range(0));
  const bool keepPolylines = state.range(1) != 0;
  polylinesOf(polylines);
  long n = 0;
  for (auto _ : state)
    n = runSelection(keepPolylines ? "(ssget \"X\" '((0 . \"LWPOLYLINE\")))" : "(ssget \"X\" '((0 . \"LINE\")))");
  if (n != polylines) state.SkipWithError(("ssget gave " + std::to_string(n) + " entities").c_str());
  state.SetItemsProcessed(state.iterations() * 2 * polylines);
  state.counters["us_par_entite"] =
      benchmark::Counter(static_cast<double>(2 * polylines) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(ssgetXType)->Args({2'000, 0})->Args({2'000, 1})->ArgNames({"polylignes", "garde_polylignes"})
    ->Unit(benchmark::kMillisecond);

// A set filled name by name, then emptied by the usual loop: the first member, then its removal.
void addThenTakeFirstAndRemove(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    ads_name ss;
    acedSSAdd(nullptr, nullptr, ss);
    for (int64_t k = 1; k <= count; ++k) {
      const ads_name e = {k, 1};
      acedSSAdd(e, ss, ss);
    }
    ads_name first;
    while (acedSSName(ss, 0, first) == RTNORM) acedSSDel(first, ss);
    acedSSFree(ss);
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(addThenTakeFirstAndRemove)
    ->Arg(30'000)
    ->Arg(90'000)
    ->Arg(270'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
