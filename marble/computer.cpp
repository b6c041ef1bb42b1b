// The computer player in slot 4: its move by a few fixed rules and one random draw, and the
// column it starts a ball in.
#include "marble/computer.h"

#include "console/console.h"
#include "marble/board.h"
#include "marble/state.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

// The column of the computer's first ball in that row, or 0.
int FirstOwnBall(int row) {
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    if (state.BallGrid(column, row) == state.computerSlot) return column;
  }
  return 0;
}

// With chance 0.7 a row: the ball's own when the ring below opens up (the ball can drop once its
// own ring turns down), else the row below (to turn that ring up); otherwise the ball's column.
std::int16_t MoveForBall(int column, int row) {
  if (Random() > 0.3f) {
    return state.OpeningGrid(column, row + 1) == OpeningUp ? RowKey(row) : RowKey(row + 1);
  }
  return ColumnKey(column);
}

// Works up from row F; every patienceLimit-th choice is dropped for a ball further up.
void ChooseForOwnBalls() {
  for (int row = RowG - 1; row >= FirstRow; --row) {
    const int column = FirstOwnBall(row);
    if (column == 0) continue;
    state.moveKey = MoveForBall(column, row);
    ++state.patienceCount;
    if (state.patienceCount < state.patienceLimit) return;
    state.patienceCount = 0;
    state.moveKey = 0;
  }
}

}  // namespace

std::int16_t RowKey(int row) { return static_cast<std::int16_t>(RowAKey - 1 + row); }

std::int16_t ColumnKey(int column) {
  return static_cast<std::int16_t>(column == LastColumn ? ColumnTenKey : ColumnTenKey + column);
}

void ChooseComputerMove() {
  state.moveKey = 0;
  SetColour(state.PlayerTable.at(state.computerSlot).colour, 0);
  MoveCursor(25, 20, 0);
  PrintText("It's my turn! ");
  WaitSeconds(1);
  if (state.PlayerTable.at(state.computerSlot).ballsOnBoard >= state.ballsToWin) {
    ChooseForOwnBalls();
  }
  if (state.moveKey != 0) return;
  const bool lastStartFailed = state.startSearchColumn == 11 || state.startSearchColumn == 0;
  state.moveKey = lastStartFailed ? RowAKey : StartBallKey;
  state.startSearchColumn = 1;
}

void ChooseComputerColumn(std::int16_t& column) {
  state.moveKey = 0;
  for (int c = state.startSearchColumn; c <= LastColumn; ++c) {
    if (IsOpenColumn(c)) {
      column = static_cast<std::int16_t>(c);
      state.startSearchColumn = static_cast<std::int16_t>(c + 1);
      return;
    }
  }
  column = 0;
  state.startSearchColumn = 11;
}

}  // namespace pelloran
