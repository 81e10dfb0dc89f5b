// The cost of the command line around each command: a script of many short commands (one line
// drawn per command, its points on the lines after it) run in one drawing, each command line an
// undo step of its own.
#include <benchmark/benchmark.h>

#include <string>

#include "app/docman.h"
#include "app/session.h"
#include "core/console.h"

namespace {

// range(0) LINE commands, each of one segment, in a new drawing.
void BM_ShortCommands(benchmark::State& state) {
  auto& console = zr::Console::instance();
  console.setEcho(false);
  const int64_t count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    acDocManagerPtr()->closeAll();
    acDocManagerPtr()->newDocument();
    console.takeOutput();
    state.ResumeTiming();
    for (int64_t i = 0; i < count; ++i) {
      const std::string x = std::to_string(i % 1000);
      console.queue(x + ",0");
      console.queue(x + ",1");
      console.queue("");
      std::string error;
      if (zr::app::runCommandLine("LINE", error) != zr::app::LineStatus::Ok) {
        state.SkipWithError(error.c_str());
        break;
      }
      // The output is kept for whoever reads it: a script's run has it echoed and dropped.
      if (i % 1000 == 999) console.takeOutput();
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  acDocManagerPtr()->closeAll();
}
BENCHMARK(BM_ShortCommands)->Arg(10000)->Arg(40000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
