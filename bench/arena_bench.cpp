// Speed of the arena rules: one tick with 25 opponents, and a 2000-tick round on the headless
// host with the ratio of virtual to real time.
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
  StartUpGorvane();
  opponentSlots = 25;
  SetUpRound();
  heading = 4;  // keep the player moving, bouncing along the frame
}

struct Snapshot {
  std::array<Opponent, OpponentRecords + 1> opponents;
  OccupantGridCells occupants;
  ValueGridCells values;
  float energy, slots, live, playerHeading;
  std::int16_t row, col;
};

Snapshot TakeSnapshot() {
  return {OpponentTable, OccupantGrid, ValueGrid, playerEnergy, opponentSlots,
          liveOpponents, heading,      playerRow, playerCol};
}

void Restore(const Snapshot& s) {
  OpponentTable = s.opponents;
  OccupantGrid = s.occupants;
  ValueGrid = s.values;
  playerEnergy = s.energy;
  opponentSlots = s.slots;
  liveOpponents = s.live;
  heading = s.playerHeading;
  playerRow = s.row;
  playerCol = s.col;
}

void OneTickWith25Opponents(benchmark::State& state) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  StartRoundWith25Opponents();
  const Snapshot start = TakeSnapshot();
  for (auto _ : state) {
    RunTick();
    state.PauseTiming();
    Restore(start);
    state.ResumeTiming();
  }
  StopConsole();
}
BENCHMARK(OneTickWith25Opponents);

void HeadlessRoundOf2000Ticks(benchmark::State& state) {
  double virtualSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    HeadlessHost host{EndlessOptions()};
    StartConsole(host);
    StartRoundWith25Opponents();
    playerEnergy = 1e6f;  // the round must last the 2000 ticks
    const std::int64_t virtualStart = host.elapsed_us;
    const auto realStart = std::chrono::steady_clock::now();
    for (int tick = 0; tick < 2000; ++tick) RunTick();
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.elapsed_us - virtualStart) / 1e6;
    StopConsole();
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
}
BENCHMARK(HeadlessRoundOf2000Ticks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
