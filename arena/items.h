// Barbs, traps and grids: dropping them, leaving them behind, picking them up and what they do
// to an opponent that runs into them.
#pragma once

#include <string>

#include "arena/state.h"

namespace gorvane {

// A drop key: always costs its energy; with one left, it becomes the pending drop.
void PressDropKey(float cost, float& itemsLeft, const std::string& glyph);
// Leaves the pending item (or a blank) at the cell the player has just left.
void LeavePendingDrop(int row, int col);
// The player stepping onto a cell holding `code`: picks up a barb, trap or grid with its
// refund. False when the cell holds no item.
bool PickUpItem(float code, int row, int col);
// An opponent whose target holds `code`: a barb or grid wears it and loses charge, a trap hits
// once and is gone. False when the target holds no item.
bool HitItem(Opponent& opponent, float code, int row, int col);

}  // namespace gorvane
