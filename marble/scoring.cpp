// Winning and points: the row-G count after every turn, the final bonus, points that stop at the
// 16-bit limits, and the date stamp of a score-box entry.
#include "marble/scoring.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "console/console.h"
#include "marble/state.h"

namespace pelloran {

void AddPoints(std::int16_t& score, int points) {
  const int sum = score + points;
  score = static_cast<std::int16_t>(std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()},
                                               int{std::numeric_limits<std::int16_t>::max()}));
}

void CountRowG() {
  state.winner = 0;
  for (PlayerSlot& slot : state.PlayerTable) slot.ballsInRowG = 0;
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    const std::int16_t owner = state.BallGrid(column, RowG);
    if (owner <= 0) continue;
    PlayerSlot& slot = state.PlayerTable.at(owner);
    ++slot.ballsInRowG;
    if (state.winner == 0 && slot.ballsInRowG >= state.ballsToWin) {
      state.winner = owner;
      AddPoints(slot.gameScore, WinningPoints);
    }
  }
}

void FinalBonus() {
  for (int slot = 1; slot <= 4; ++slot) {
    PlayerSlot& player = state.PlayerTable.at(slot);
    AddPoints(player.gameScore, RowGBallBonus * player.ballsInRowG);
    AddPoints(player.totalScore, player.gameScore);
  }
}

std::string DateStamp() {
  static constexpr const char* MonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const std::string date = DateText();  // mm-dd-yyyy
  const int month = std::atoi(date.substr(0, 2).c_str());
  return date.substr(3, 2) + std::string(MonthNames + 3 * (month - 1), 3) + date.substr(8, 2);
}

}  // namespace pelloran
