// Speed of the marble game's computer player: one choice of move, one whole computer turn (the
// choice, the rotation with its redraws and the scans), and a whole headless game against the
// computer from the welcome box to the exit, with the ratio of virtual to real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/host/run.h"
#include "marble/board_drawing.h"
#include "marble/computer.h"
#include "marble/entry.h"
#include "marble/state.h"
#include "marble/turn.h"
#include "modules/toolkit.h"

namespace {

HeadlessOptions EndlessOptions(const std::string& keys = "") {
  HeadlessOptions options;
  options.maxSeconds = 1e12;
  std::string error;
  ParseKeyScript(keys, options.keys, error);
  return options;
}

// A board in mid-game: the computer (slot 4) with two balls on it, one to work on in row D.
void SetUpMidGame() {
  using pelloran::state;
  ResetToolkit();
  pelloran::ResetPelloranState();
  SetScreenMode(ScreenMode::Graphics);
  pelloran::SetGamePalette();
  pelloran::BuildImages();
  state.soundSwitch = 0;
  state.screenWidth = 80;
  state.PlayerTable[1] = {"Ann", 9, 0, 0, 0, 0};
  state.PlayerTable[4] = {"Pelloran", 12, 0, 0, 0, 0};
  state.computerSlot = 4;
  state.currentPlayer = 4;
  state.ballsToWin = 2;
  state.patienceLimit = 4;
  state.turnPrompt = pelloran::TurnPrompt;
  pelloran::DrawBoard();
  state.BallGrid(3, 4) = 4;
  state.BallGrid(7, 2) = 4;
  state.PlayerTable[4].ballsOnBoard = 2;
}

void ComputerChoosesAMove(benchmark::State& state) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  SetUpMidGame();
  for (auto _ : state) {
    pelloran::ChooseComputerMove();
    benchmark::DoNotOptimize(pelloran::state.moveKey);
  }
  StopConsole();
}
BENCHMARK(ComputerChoosesAMove)->Unit(benchmark::kMicrosecond);

void ComputerPlaysATurn(benchmark::State& state) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  SetUpMidGame();
  const pelloran::State start = pelloran::state;
  for (auto _ : state) {
    pelloran::PlayTurn();
    state.PauseTiming();
    pelloran::state = start;
    state.ResumeTiming();
  }
  StopConsole();
}
BENCHMARK(ComputerPlaysATurn)->Unit(benchmark::kMicrosecond);

// Ann presses G at every turn until the computer wins (on her 42nd turn with this clock), then
// the winner screen, the score box and "no" to playing again; sound on throughout.
void HeadlessGameAgainstTheComputer(benchmark::State& state) {
  std::string keys = "1 y \"Ann\" Enter Enter y y";
  for (int k = 0; k < 60; ++k) keys += " G";
  keys += " n";
  // The score file goes to a folder of the benchmark's own, removed before each game so that
  // every game starts from the same empty score box.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "pelloran_bench_scores";
  std::filesystem::create_directories(folder);
  double virtualSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove(folder / "PELLORAN.TOP");
    HeadlessHost host{EndlessOptions(keys)};
    const auto realStart = std::chrono::steady_clock::now();
    const ProgramEnd end = RunConsoleProgram(host, pelloran::RunPelloran, folder.string());
    realSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    virtualSeconds += static_cast<double>(host.time.elapsed_us) / 1e6;
    if (end.exitStatus != ExitStatus::Ok) state.SkipWithError("the game did not end by itself");
  }
  std::filesystem::remove_all(folder);
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_real"] = virtualSeconds / realSeconds;
}
BENCHMARK(HeadlessGameAgainstTheComputer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
