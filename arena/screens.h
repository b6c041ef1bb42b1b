// The arena game's screens around the rounds: the introduction and the end of a round.
#pragma once

namespace gorvane {

// Title, sound question, top-score load, rules and "Are you ready". False when the player left
// (Esc at the sound question, N or Esc at "Are you ready"); the caller then goes to its exit.
bool RunIntroduction();

// After a round not left with Esc: outcome, score, adjustments, top score, winner's ending and
// "Do you want to compete again". True when the next round should start.
bool RunEndOfRound();

}  // namespace gorvane
