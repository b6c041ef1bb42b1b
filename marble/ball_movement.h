// A ball's one chance to move after a rotation: through linked openings, never upward and never
// onto a ball of its own owner, with its animation, captures and points.
#pragma once

#include <cstdint>

namespace pelloran {

// The two scans that visit balls after a rotation.
inline constexpr std::int16_t ScanAlongRow = 2;    // the column advances
inline constexpr std::int16_t ScanDownColumn = 3;  // the row advances

// Moves the ball in the scan cell (scanColumn, scanRow), whose BallGrid entry must be above 0,
// one cell when its ring is linked onward and the cell beyond holds no ball of its owner:
// jingle 5, the animation, one second's wait, a capture (+10, the other player's ballsOnBoard
// - 1) and +25 for a move ending in row G, all to the ball's owner. A move right during a row
// scan or down during a column scan advances the scan to the destination, so the caller's next
// step passes over it. Without a move it returns at once.
void MoveBall(std::int16_t& scanColumn, std::int16_t& scanRow, const std::int16_t& scanKind);

// The scans after a rotation, through state.scanColumn, scanRow and scanKind: along `row` from
// column 1 to 10, or down `column` from row A to row G, calling MoveBall at every ball.
void ScanRow(int row);
void ScanColumn(int column);

}  // namespace pelloran
