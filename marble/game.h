// A game on the board: its set-up, the turn loop in slot order with the row-G count after every
// turn, and its end (jingles, final bonus, winner screen, press-any-key, score box).
#pragma once

namespace pelloran {

// Plays one game from the fresh board to the score box.
void PlayGame();

// currentPlayer steps to the next slot with a name (4 wraps to 1).
void PassTurnOn();

}  // namespace pelloran
