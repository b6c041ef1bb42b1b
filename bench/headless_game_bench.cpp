// A whole game of gorvane headless in-process, from its start-up through one round, as the
// program's entry runs it: sound on, the rules read, then the round without keys, which lasts
// past 90 virtual seconds. HeadlessGameOneRound ends the run on that time limit;
// HeadlessGameWholeRound plays the round to its end (the player's energy runs out) and its
// score screens, up to the question whether to compete again, where the keys are used up.
// Reports virtual seconds per real one.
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

// One run a repetition; `maxSeconds` 0 plays on until the keys are used up.
void RunGorvaneHeadless(benchmark::State& state, double maxSeconds) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "headless_game_bench";
  std::filesystem::create_directories(folder);
  double virtualSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    HeadlessOptions options;
    std::string error;
    ParseKeyScript(OneRoundKeys, options.keys, error);
    if (maxSeconds > 0) options.maxSeconds = maxSeconds;
    const auto realStart = std::chrono::steady_clock::now();
    HeadlessHost host(std::move(options));
    const ProgramEnd end = RunConsoleProgram(host, gorvane::RunGorvane, folder.string());
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.time.elapsed_us) / 1e6;
    if (end.exitStatus != ExitStatus::HeadlessLimit)
      state.SkipWithError("the run did not end on its time limit or its keys");
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
  std::filesystem::remove_all(folder);
}

void HeadlessGameOneRound(benchmark::State& state) { RunGorvaneHeadless(state, OneRoundSeconds); }
BENCHMARK(HeadlessGameOneRound)->Unit(benchmark::kMillisecond);

void HeadlessGameWholeRound(benchmark::State& state) { RunGorvaneHeadless(state, 0); }
BENCHMARK(HeadlessGameWholeRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
