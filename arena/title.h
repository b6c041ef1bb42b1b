// The title screen with its storm of sparks, and the sound question.
#pragma once

namespace gorvane {

// The animated title: sparks, shades and blanks thrown at random cells while the greeting comes
// up line by line; ends with the finished title held for 2 s.
void ShowTitle();
// "Do you want the sound connected": sets soundSwitch (0 for N, else 2 with the alert warble).
// False when the answer was Esc: the program then leaves.
bool AskAboutSound();

}  // namespace gorvane
