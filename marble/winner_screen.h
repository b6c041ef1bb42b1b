// The winner screen: the congratulation in the winner's colour and every player's total.
#pragma once

namespace pelloran {

// On the 40-column text screen with the game's palette. Leaves a visible colour for the prompt
// that follows, also when slot 4 is empty.
void ShowWinnerScreen();

}  // namespace pelloran
