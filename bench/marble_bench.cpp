// Speed of the marble game's drawing and ball moves on the headless host: a whole board drawn
// with its chirps, and rows of balls moving back and forth through linked rings, 35 moves a
// pass, with the ratio of virtual to real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "marble/ball_movement.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "modules/toolkit.h"

namespace {

HeadlessOptions EndlessOptions() {
  HeadlessOptions options;
  options.maxSeconds = 1e12;
  return options;
}

void StartGameScreen() {
  ResetToolkit();
  pelloran::ResetPelloranState();
  SetScreenMode(ScreenMode::Graphics);
  pelloran::SetGamePalette();
  pelloran::BuildImages();
}

void FullBoardDrawing(benchmark::State& state) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  StartGameScreen();
  pelloran::state.soundSwitch = state.range(0) != 0 ? 2 : 0;
  for (auto _ : state) {
    SetScreenMode(ScreenMode::Graphics);
    pelloran::SetGamePalette();
    pelloran::DrawBoard();
    state.PauseTiming();
    host.toneLog.clear();
    state.ResumeTiming();
  }
  StopConsole();
}
BENCHMARK(FullBoardDrawing)->Arg(0)->Arg(1)->ArgName("sound")->Unit(benchmark::kMicrosecond);

// Every row in five pairs of rings opening towards each other, a ball in the left ring of each
// pair: a scan of every row moves all 35 balls right, the next one moves them back.
void SetUpPairs() {
  using namespace pelloran;
  DrawBoard();
  for (int row = FirstRow; row <= LastRow; ++row) {
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      const bool left = column % 2 == 1;
      state.OpeningGrid(column, row) = left ? OpeningRight : OpeningLeft;
      const CellPixels cell = CellGeometry(column, row);
      DrawRing(state.OpeningGrid(column, row), 9, cell.centreX, cell.centreY);
      if (!left) continue;
      const int slot = (column / 2 + row) % 4 + 1;
      state.BallGrid(column, row) = static_cast<std::int16_t>(slot);
      state.PlayerTable[slot].ballsOnBoard += 1;
      PlaceBallImage(column, row, slot);
    }
  }
}

void ChainOfBallMoves(benchmark::State& state) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  StartGameScreen();
  SetUpPairs();
  double virtualSeconds = 0, realSeconds = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    const std::int64_t virtualStart = host.time.elapsed_us;
    const auto realStart = std::chrono::steady_clock::now();
    for (int row = pelloran::FirstRow; row <= pelloran::LastRow; ++row) pelloran::ScanRow(row);
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.time.elapsed_us - virtualStart) / 1e6;
    moves += 35;
    state.PauseTiming();
    host.toneLog.clear();
    state.ResumeTiming();
  }
  StopConsole();
  state.counters["moves_per_s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
}
BENCHMARK(ChainOfBallMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
