// CPU time and bytes of pelloran's graphics frames in the terminal, drawn as the terminal host
// draws them (erase, the graphics view into ncurses' window, read back and sent by the cell
// writer) into a scratch file as an
// xterm-256color of 80 x 25 and of 120 x 38: the first board,
// a row's rotation, a ball placed or taken away, and a frame where only the status row
// changes; the view is kept from frame to frame, as the host keeps it. The bytes counter is
// what ncurses wrote for one frame.
#include <benchmark/benchmark.h>
#include <curses.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/host/model.h"
#include "console/terminal/cell_writer.h"
#include "console/terminal/colour_map.h"
#include "console/terminal/curses_frame.h"
#include "console/terminal/graphics_view.h"
#include "console/terminal/terminal_codes.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "modules/toolkit.h"

namespace {

struct Terminal {
  FILE* output = nullptr;
  FILE* input = nullptr;
  SCREEN* screen = nullptr;
  TerminalLook look;
  GraphicsViewPtr view;
  TerminalCodes codes;
  CellScreen shown;
  CellGrid frame;
  std::string bytes;
  int rows = 25;
  int columns = 80;
};

bool OpenTerminal(Terminal& terminal, int columns, int rows) {
  terminal.output = std::tmpfile();
  terminal.input = std::fopen("/dev/null", "r");
  if (terminal.output == nullptr || terminal.input == nullptr) return false;
  terminal.rows = rows;
  terminal.columns = columns;
  use_env(FALSE);
  setenv("LINES", std::to_string(rows).c_str(), 1);
  setenv("COLUMNS", std::to_string(columns).c_str(), 1);
  terminal.screen = newterm("xterm-256color", terminal.output, terminal.input);
  if (terminal.screen == nullptr) return false;
  resizeterm(rows, columns);
  start_color();
  use_default_colors();
  for (int colour = 0; colour < 16; ++colour)
    terminal.look.textColours[colour] = TerminalTextColour(colour, 256);
  terminal.view = MakeGraphicsView();
  terminal.codes = ReadTerminalCodes(true);
  return true;
}

void CloseTerminal(Terminal& terminal) {
  terminal.view.reset();
  if (terminal.screen != nullptr) {
    endwin();
    delscreen(terminal.screen);
  }
  if (terminal.output != nullptr) std::fclose(terminal.output);
  if (terminal.input != nullptr) std::fclose(terminal.input);
}

// One frame as the host draws it; returns the bytes it sent.
[[gnu::noinline]] long DrawFrame(Terminal& terminal) {
  erase();
  DrawGraphicsScreen(*terminal.view, terminal.look, Model(), terminal.rows, terminal.columns);
  int cursorRow = -1;
  int cursorColumn = -1;
  ReadCursesFrame(stdscr, true, terminal.frame, cursorRow, cursorColumn);
  wnoutrefresh(stdscr);
  terminal.bytes.clear();
  WriteFrame(terminal.shown, terminal.codes, terminal.frame, cursorRow, cursorColumn,
             terminal.bytes);
  std::fwrite(terminal.bytes.data(), 1, terminal.bytes.size(), terminal.output);
  return static_cast<long>(terminal.bytes.size());
}

HeadlessOptions EndlessOptions() {
  HeadlessOptions options;
  options.maxSeconds = 1e12;
  return options;
}

void StartBoard() {
  ResetToolkit();
  pelloran::ResetPelloranState();
  pelloran::state.soundSwitch = 0;
  SetScreenMode(ScreenMode::Graphics);
  pelloran::SetGamePalette();
  pelloran::BuildImages();
  pelloran::DrawBoard();
}

void ShowStatus(const char* text) {
  SetColour(15, 0);
  MoveCursor(25, 5);
  PrintText(text);
}

enum class Change { Board, Rotation, Ball, Status };

void MakeChange(Change change, int turn) {
  using namespace pelloran;
  switch (change) {
    case Change::Board:
      StartBoard();
      break;
    case Change::Rotation:
      StepRingColour();
      for (int column = FirstColumn; column <= LastColumn; ++column) {
        const CellPixels cell = CellGeometry(column, 4);
        DrawRing(static_cast<std::int16_t>((column + turn) % 4 + 1), state.ringColour, cell.centreX,
                 cell.centreY);
      }
      break;
    case Change::Ball:
      PlaceBallImage(3, 4, 2);
      break;
    case Change::Status:
      ShowStatus(turn % 2 == 0 ? "Ann, select: A-G, 1-0 or S  " : "It's my turn!               ");
      break;
  }
}

void TerminalFrame(benchmark::State& state, Change change) {
  HeadlessHost host{EndlessOptions()};
  StartConsole(host);
  StartBoard();
  ShowStatus("Ann, select: A-G, 1-0 or S  ");
  Terminal terminal;
  if (!OpenTerminal(terminal, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("no xterm-256color terminal to draw into");
    CloseTerminal(terminal);
    StopConsole();
    return;
  }
  DrawFrame(terminal);
  long bytes = 0;
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The board's first frame follows a cleared screen, as it follows the set-up screens.
    if (change == Change::Board) {
      SetScreenMode(ScreenMode::Graphics);
      DrawFrame(terminal);
    }
    MakeChange(change, ++turn);
    state.ResumeTiming();
    bytes += DrawFrame(terminal);
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  CloseTerminal(terminal);
  StopConsole();
}

void FirstBoard(benchmark::State& state) { TerminalFrame(state, Change::Board); }
void RowRotation(benchmark::State& state) { TerminalFrame(state, Change::Rotation); }
void BallStep(benchmark::State& state) { TerminalFrame(state, Change::Ball); }
void StatusRowOnly(benchmark::State& state) { TerminalFrame(state, Change::Status); }

}  // namespace

BENCHMARK(FirstBoard)
    ->Args({80, 25})
    ->Args({120, 38})
    ->ArgNames({"columns", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RowRotation)
    ->Args({80, 25})
    ->Args({120, 38})
    ->ArgNames({"columns", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BallStep)
    ->Args({80, 25})
    ->Args({120, 38})
    ->ArgNames({"columns", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusRowOnly)
    ->Args({80, 25})
    ->Args({120, 38})
    ->ArgNames({"columns", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
