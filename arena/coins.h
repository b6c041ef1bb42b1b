// Energy packets and power coins: the coin toss of every tick and feeding on them.
#pragma once

#include "arena/state.h"

namespace gorvane {

// With chance 1/5 a power coin lands on a random free cell (nothing lands in a full arena).
void TossCoin();
// The player stepping onto a coin or packet gains its worth. False when the cell holds neither.
bool PlayerTakesFood(float code);
// An opponent whose target holds a coin or packet eats it. False when it holds neither.
bool OpponentEatsFood(Opponent& opponent, float code, int row, int col);

}  // namespace gorvane
