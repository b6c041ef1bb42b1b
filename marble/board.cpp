// The board's rules: starting openings, quarter turns, links and open columns.
#include "marble/board.h"

#include "marble/state.h"
#include "modules/random_draw.h"

namespace pelloran {

std::int16_t StartingOpening(int row) { return row == RowG ? OpeningRight : OpeningDown; }

std::int16_t DrawRandomOpening() {
  return static_cast<std::int16_t>(DrawWhole(6, OpeningUp, OpeningLeft));
}

void QuarterTurn(int column, int row) {
  std::int16_t& opening = state.OpeningGrid(column, row);
  if (DrawWhole(4, 1, 2) == 1) {
    opening = static_cast<std::int16_t>(opening == OpeningLeft ? OpeningUp : opening + 1);
  } else {
    // The test is <= rather than ==, so a cell at 0 would also become left instead of -1.
    opening = static_cast<std::int16_t>(opening <= OpeningUp ? OpeningLeft : opening - 1);
  }
}

// Picks the neighbour the opening points at and the opening it needs to face back. toColumn and
// toRow are written only on true; on false they keep the caller's values.
bool IsLinked(int column, int row, std::int16_t& toColumn, std::int16_t& toRow) {
  int nextColumn = column;
  int nextRow = row;
  std::int16_t facingBack = 0;
  switch (state.OpeningGrid(column, row)) {
    case OpeningRight:
      nextColumn = column + 1;
      facingBack = OpeningLeft;
      break;
    case OpeningDown:
      nextRow = row + 1;
      facingBack = OpeningUp;
      break;
    case OpeningLeft:
      nextColumn = column - 1;
      facingBack = OpeningRight;
      break;
    default:  // up, or a border cell: balls never move upward or off the board
      return false;
  }
  // A ring in column 10 opening right looks at column 11, so the grid must hold border cells
  // around the board; their 0 matches no facing opening and the link fails.
  if (state.OpeningGrid(nextColumn, nextRow) != facingBack) return false;
  toColumn = static_cast<std::int16_t>(nextColumn);
  toRow = static_cast<std::int16_t>(nextRow);
  return true;
}

bool IsOpenColumn(int column) {
  return state.OpeningGrid(column, FirstRow) == OpeningUp && state.BallGrid(column, FirstRow) == 0;
}

}  // namespace pelloran
