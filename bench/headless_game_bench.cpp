// A whole game of gorvane headless in-process, from its start-up through one round, as the
// program's entry runs it: sound on, the rules read, then the round without keys, which lasts
// past 90 virtual seconds; the run ends on that time limit. Reports virtual seconds per real one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "arena/entry.h"
#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/host/run.h"

namespace {

constexpr const char* OneRoundKeys = "y y a a a a y";
constexpr double OneRoundSeconds = 90;

void HeadlessGameOneRound(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "headless_game_bench";
  std::filesystem::create_directories(folder);
  double virtualSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    HeadlessOptions options;
    std::string error;
    ParseKeyScript(OneRoundKeys, options.keys, error);
    options.maxSeconds = OneRoundSeconds;
    const auto realStart = std::chrono::steady_clock::now();
    HeadlessHost host(std::move(options));
    const ProgramEnd end = RunConsoleProgram(host, gorvane::RunGorvane, folder.string());
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.time.elapsed_us) / 1e6;
    if (end.exitStatus != ExitStatus::HeadlessLimit)
      state.SkipWithError("the round did not last to the time limit");
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(HeadlessGameOneRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
