// The LISP layer's cost on what scripts and plug-ins do most: reading and evaluating an
// expression, building a list with cons, and a plug-in call with its arguments converted to
// result buffers and back.
#include <benchmark/benchmark.h>

#include <string>

#include "lisp/interp.h"
#include "lisp/lisp.h"

namespace {

int doc = 0;
int app = 0;

int echoInvoker(const void*, int) {
  const resbuf* args = acedGetArgs();
  acedRetList(args);
  return RTNORM;
}

void setUp() {
  zr::lisp::setCurrentDocument(&doc);
  zr::lisp::setInvoker(echoInvoker);
  zr::lisp::setCurrentApp(&app);
  acedDefun("echo", 0);
  zr::lisp::setCurrentApp(nullptr);
}

// Evaluates `program` once per iteration; `range(0)` items each time.
void runProgram(benchmark::State& state, const std::string& program) {
  setUp();
  for (auto _ : state) {
    zr::lisp::Value v;
    std::string error;
    if (!zr::lisp::evalText(program, v, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A loop of arithmetic and list work, as a small script does.
void BM_EvalLoop(benchmark::State& state) {
  runProgram(state, "(setq i 0 l nil) (while (< i " + std::to_string(state.range(0)) +
                        ") (setq l (cons (list i (* i 2.5)) l) i (1+ i))) (length l)");
}
BENCHMARK(BM_EvalLoop)->Arg(100)->Arg(1000);

// A list of n items built with cons, as LISP programs build their results: linear in n, since
// cons shares the rest of the list.
void BM_ConsList(benchmark::State& state) {
  runProgram(state, "(setq l nil) (repeat " + std::to_string(state.range(0)) + " (setq l (cons 1.5 l))) (length l)");
}
BENCHMARK(BM_ConsList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One plug-in call with a point list argument of `n` points, echoed back as the result.
void BM_PluginCall(benchmark::State& state) {
  setUp();
  std::string points = "'(echo '(";
  for (int k = 0; k < state.range(0); ++k) {
    points += '(';
    points += std::to_string(k);
    points += " 1.5 2.0) ";
  }
  points += "))";
  zr::lisp::Value call, v;
  std::string error;
  zr::lisp::evalText(points, call, error);
  for (auto _ : state) {
    if (!zr::lisp::eval(call, v, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PluginCall)->Arg(10)->Arg(1000);

}  // namespace
