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
#include "ed/selset.h"
#include "lisp/interp.h"

namespace {

// One drawing per size holding that many survey points (each a point block with its
// attributes), made once; the plug-ins are loaded with the first.
AcApDocument* drawingOf(int points) {
  static std::map<int, AcApDocument*> drawings;
  auto found = drawings.find(points);
  if (found != drawings.end()) {
    acDocManagerPtr()->activateDocument(found->second);
    return found->second;
  }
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
