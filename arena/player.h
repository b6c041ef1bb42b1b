// The player's turn: one key, one step along the heading, what the step finds, the trail.
#pragma once

namespace gorvane {

// Acts on keyCode as the key table says. True when the key was Tab or Shift+Tab: the turn then
// starts over at once.
bool ActOnKey();
// Moves the player one step along the heading from (startRow, startCol), clamped into the
// interior so that a diagonal slides along the frame. False when the player did not move.
bool StepPlayer(float startRow, float startCol);
// The first phase of a tick: keys are read until one is neither Tab nor Shift+Tab, then the
// player steps.
void RunPlayerTurn();

}  // namespace gorvane
