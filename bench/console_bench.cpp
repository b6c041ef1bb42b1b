// The real time a headless wait costs: WaitSeconds(2) on the virtual clock, and the polls of an
// idle key loop, both of which the idle rule turns into a few dozen host waits.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "modules/keys.h"
#include "modules/toolkit.h"
#include "modules/waits.h"

namespace {

HeadlessOptions BenchOptions(const std::string& keys) {
  HeadlessOptions options;
  std::string error;
  ParseKeyScript(keys, options.keys, error);
  options.maxSeconds = 1e12;  // the virtual clock runs for days over a long benchmark
  return options;
}

void BM_HeadlessWaitSecondsTwo(benchmark::State& state) {
  HeadlessHost host(BenchOptions(""));
  StartConsole(host);
  const float seconds = 2.0f;
  for (auto _ : state) WaitSeconds(seconds);
  state.counters["virtual_s_per_wait"] =
      static_cast<double>(host.time.elapsed_us) / 1e6 / static_cast<double>(state.iterations());
  StopConsole();
}
BENCHMARK(BM_HeadlessWaitSecondsTwo)->Unit(benchmark::kMicrosecond);

void BM_HeadlessPaceTick(benchmark::State& state) {
  HeadlessHost host(BenchOptions(""));
  StartConsole(host);
  ResetToolkit();
  for (auto _ : state) PaceTick(40, 0.4f);
  StopConsole();
}
BENCHMARK(BM_HeadlessPaceTick)->Unit(benchmark::kMicrosecond);

// A key wait of two virtual seconds, as a prompt spins on its key read.
void BM_HeadlessKeyWaitTwoSeconds(benchmark::State& state) {
  std::string script;
  for (int k = 0; k < 20000; ++k) script += "wait:2 a ";
  HeadlessHost host(BenchOptions(script));
  StartConsole(host);
  std::string text;
  std::int16_t code = 0, letter = 0, digit = 0;
  for (auto _ : state) {
    do {
      PollKey(text, code, letter, digit);
    } while (code == 0);
  }
  state.counters["virtual_s_per_wait"] =
      static_cast<double>(host.time.elapsed_us) / 1e6 / static_cast<double>(state.iterations());
  StopConsole();
}
BENCHMARK(BM_HeadlessKeyWaitTwoSeconds)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
