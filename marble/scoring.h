// Winning and points: the row-G count after every turn, the final bonus, points that stop at the
// 16-bit limits, and the date stamp of a score-box entry.
#pragma once

#include <cstdint>
#include <string>

namespace pelloran {

inline constexpr int WinningPoints = 10;
inline constexpr int CapturePoints = 10;
inline constexpr int RowGPoints = 25;
inline constexpr int RowGBallBonus = 25;

// Adds `points` to a 16-bit score, stopping at -32768 and 32767 instead of wrapping.
void AddPoints(std::int16_t& score, int points);

// Recounts ballsInRowG of every slot; the first slot (scanning columns 1-10 of row G) to reach
// ballsToWin becomes the winner and gains WinningPoints. Clears winner first.
void CountRowG();

// At the end of a won game: each slot gains RowGBallBonus for every ball in row G, and its game
// score goes into its total.
void FinalBonus();

// Today's date as ddMMMyy ("07MAR05").
std::string DateStamp();

}  // namespace pelloran
