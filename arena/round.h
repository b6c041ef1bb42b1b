// The round cycle: set-up, ticks in their fixed order, the round's end and the end screens.
#pragma once

namespace gorvane {

// One tick: the player's turn, the opponents' turn, the pacing step, the hidden cursor and
// the coin toss.
void RunTick();
// Tested only after a whole tick: no Esc, the player has energy, an opponent lives.
bool RoundGoesOn();
// One round from its set-up to its end. False when it was left with Esc.
bool PlayRound();
// Rounds one after another until Esc or the end screens say stop.
void RunRoundCycle();

}  // namespace gorvane
