// The computer player in slot 4: its move by a few fixed rules and one random draw, and the
// column it starts a ball in.
#pragma once

#include <cstdint>

namespace pelloran {

// Key codes of the moves.
inline constexpr std::int16_t RowAKey = 65;       // "A"; rows B-G follow
inline constexpr std::int16_t ColumnTenKey = 48;  // "0"; columns 1-9 are "1"-"9"
inline constexpr std::int16_t StartBallKey = 83;  // "S"

// The key that rotates row r (1-7) and the one that rotates column c (1-10).
std::int16_t RowKey(int row);
std::int16_t ColumnKey(int column);

// Says "It's my turn! ", waits a second and sets moveKey. With at least ballsToWin balls on the
// board it works on its lowest ball above row G (rotating that row when the ring below opens up,
// the row below otherwise, with chance 0.7; the ball's column with chance 0.3), dropping every
// patienceLimit-th such choice for the next ball up. Without a choice it starts a ball, or
// rotates row A right after a failed start.
void ChooseComputerMove();

// The first open column from startSearchColumn on, and startSearchColumn moves past it; 0 when
// there is none, and startSearchColumn becomes 11.
void ChooseComputerColumn(std::int16_t& column);

}  // namespace pelloran
