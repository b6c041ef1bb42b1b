// The marble board on the real front-ends, for looking at it in a terminal: a fresh board, then
// every row turned to show all four openings and a ball of each player in rings of each kind.
// Q quits; any other key draws the board again with every opening a quarter turn on.
#include <cstdint>
#include <string>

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

// Openings cycling up, right, down, left along each row, shifted by one from row to row and by
// `turn` quarters in all.
void ShowEveryOpening(int turn) {
  for (int row = FirstRow; row <= LastRow; ++row) {
    StepRingColour();
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      SetRing(column, row, static_cast<std::int16_t>((column + row + turn) % 4 + 1));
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
                         "  Q              quit\n  any other key  draw the board again\n",
                         BoardDemo};
  return RunProgram(argc, argv, info);
}
