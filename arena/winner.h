// The winner's ending, shown after a won round once the arena holds the most opponents allowed.
#pragma once

namespace gorvane {

// True when the round just scored calls for the winner's ending.
bool EarnedWinnersEnding();
// The framed ceremony with its tunes; ends with a press-any-key prompt on row 25.
void ShowWinnersEnding();

}  // namespace gorvane
