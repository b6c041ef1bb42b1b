// Speed of the arena rules: one plain tick and one fight tick with 25 opponents, and a 2000-tick
// round on the headless host with the ratio of virtual to real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "arena/round.h"
#include "arena/round_setup.h"
#include "arena/start_up.h"
#include "arena/state.h"
#include "console/console.h"
#include "console/headless/headless_host.h"
#include "modules/toolkit.h"

namespace {

// A headless host whose virtual clock may run for as long as the benchmark needs.
HeadlessOptions EndlessOptions() {
  HeadlessOptions options;
  options.maxSeconds = 1e12;
  return options;
}

// The program's start-up and a round set-up with 25 opponents, sound on.
void StartRoundWith25Opponents() {
  ResetToolkit();
  gorvane::StartUpGorvane();
  gorvane::state.opponentSlots = 25;
  gorvane::SetUpRound();
  gorvane::state.heading = 4;  // keep the player moving, bouncing along the frame
}

// Ticks of a long round, each timed alone and told apart by its virtual length: a plain tick
// is its pacing of 0.4 s (8 clock ticks, 0.44 s), a fight's exchanges pace on for longer. The
// round starts afresh every 200 ticks so that about 25 opponents stay on the field.
void TicksWith25Opponents(benchmark::State& state, bool fights) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  int ticksInRound = 200;
  for (auto _ : state) {
    for (;;) {
      if (ticksInRound++ >= 200) {
        StartRoundWith25Opponents();
        gorvane::state.playerEnergy = 1e6f;
        ticksInRound = 0;
      }
      const std::int64_t virtualStart = host.time.elapsed_us;
      const auto realStart = std::chrono::steady_clock::now();
      gorvane::RunTick();
      const auto realEnd = std::chrono::steady_clock::now();
      const bool fought = host.time.elapsed_us - virtualStart > 500000;
      if (fought == fights) {
        state.SetIterationTime(std::chrono::duration<double>(realEnd - realStart).count());
        break;
      }
    }
  }
  StopConsole();
}

void PlainTickWith25Opponents(benchmark::State& state) { TicksWith25Opponents(state, false); }
BENCHMARK(PlainTickWith25Opponents)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FightTickWith25Opponents(benchmark::State& state) { TicksWith25Opponents(state, true); }
BENCHMARK(FightTickWith25Opponents)->UseManualTime()->Unit(benchmark::kMicrosecond);

void HeadlessRoundOf2000Ticks(benchmark::State& state) {
  double virtualSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    HeadlessHost host{EndlessOptions()};
    StartConsole(host);
    StartRoundWith25Opponents();
    gorvane::state.playerEnergy = 1e6f;  // the round must last the 2000 ticks
    const std::int64_t virtualStart = host.time.elapsed_us;
    const auto realStart = std::chrono::steady_clock::now();
    for (int tick = 0; tick < 2000; ++tick) gorvane::RunTick();
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.time.elapsed_us - virtualStart) / 1e6;
    StopConsole();
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
}
BENCHMARK(HeadlessRoundOf2000Ticks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
