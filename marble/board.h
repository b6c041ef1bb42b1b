// The board's rules: the starting openings, the quarter turn of one ring, the links between
// neighbouring rings and the open columns. Plain rules over state.OpeningGrid and
// state.BallGrid; nothing here draws.
#pragma once

#include <cstdint>

namespace pelloran {

// The opening a ring gets before row A's draws: down for rows A-F, right for row G.
std::int16_t StartingOpening(int row);
// One random opening for a ring of row A: round(Random x 6) drawn until it is 1-4.
std::int16_t DrawRandomOpening();

// Turns the ring at (column, row) by a quarter: round(Random x 4) drawn until it is 1 or 2;
// 1 turns it clockwise (up, right, down, left, up), 2 counter-clockwise.
void QuarterTurn(int column, int row);

// The link test: true when the ring's opening leads into a neighbour whose opening faces back
// (right 2 meets 4, down 3 meets 1, left 4 meets 2); toColumn and toRow are then that
// neighbour. An up opening links to nothing, and the border (opening 0) never links.
bool IsLinked(int column, int row, std::int16_t& toColumn, std::int16_t& toRow);

// The open-column test: the ring of row A in that column opens up and holds no ball.
bool IsOpenColumn(int column);

}  // namespace pelloran
