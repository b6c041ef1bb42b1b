// Start-up in its fixed order (the display test by the palette, the seed, the first tune, the
// welcome box and the credits), the refusal of a display without the palette, and the exit.
#pragma once

namespace pelloran {

// False when the display failed its test: the refusal has been shown and the program ends.
bool StartUpPelloran();
// The exit: the text screen at 80 columns, cleared.
void LeavePelloran();

}  // namespace pelloran
