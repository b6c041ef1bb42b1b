// The marble board on the real front-ends, for looking at it in a terminal: a fresh board, then
// every ring turned to an opening of a fixed scramble (all four openings in every row, no
// pattern to guess them by) and a ball of each player in rings of each kind. Q quits; any other
// key draws the board again with the next scramble.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "marble/board.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "program/entry.h"

namespace {

using namespace pelloran;

void SetRing(int column, int row, std::int16_t opening) {
  state.OpeningGrid(column, row) = opening;
  const CellPixels cell = CellGeometry(column, row);
  DrawRing(opening, state.ringColour, cell.centreX, cell.centreY);
}

// The openings of scramble `turn`: each row holds the four openings in turn, shuffled by a
// small linear congruential generator, so that a reader of the board cannot guess the next one.
void ShowEveryOpening(int turn) {
  std::uint32_t seed = 12345U + 977U * static_cast<std::uint32_t>(turn);
  for (int row = FirstRow; row <= LastRow; ++row) {
    StepRingColour();
    std::array<std::int16_t, LastColumn - FirstColumn + 1> openings{};
    for (std::size_t i = 0; i < openings.size(); ++i) {
      openings[i] = static_cast<std::int16_t>(i % 4 + 1);
    }
    for (std::size_t i = openings.size() - 1; i > 0; --i) {
      seed = seed * 1664525U + 1013904223U;
      std::swap(openings[i], openings[(seed >> 16) % (i + 1)]);
    }
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      SetRing(column, row, openings[static_cast<std::size_t>(column - FirstColumn)]);
    }
  }
}

void PlaceBalls() {
  for (int row = FirstRow; row <= LastRow; ++row) {
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      if ((column + 2 * row) % 3 != 0) continue;
      const int slot = (column + row) % 4 + 1;
      state.BallGrid(column, row) = static_cast<std::int16_t>(slot);
      PlaceBallImage(column, row, slot);
    }
  }
}

std::string WaitForKey() {
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) return key;
  }
}

void ShowStatus(const std::string& text) {
  SetColour(15, 0);
  MoveCursor(25, 5);
  PrintText(text);
}

void BoardDemo() {
  state.soundSwitch = 0;
  SetScreenMode(ScreenMode::Graphics);
  SetGamePalette();
  BuildImages();
  for (int turn = 0;; ++turn) {
    SetScreenMode(ScreenMode::Graphics);
    SetGamePalette();
    DrawBoard();
    ShowEveryOpening(turn);
    PlaceBalls();
    ShowStatus("BOARD READY - Q quits, any other key turns the rings");
    state.BallGrid = {};
    const std::string key = WaitForKey();
    if (key == "q" || key == "Q") break;
  }
  SetScreenMode(ScreenMode::Text);
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramInfo info{"marble_board_demo", "the marble board for a look at the front-ends",
                         "  Q               quit\n  any other key   draw the board again\n",
                         BoardDemo};
  return RunProgram(argc, argv, info);
}
