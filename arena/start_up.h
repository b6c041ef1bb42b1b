// The arena game's start-up before the introduction, and its way out.
#pragma once

namespace gorvane {

// Seeds the random numbers from the clock, puts the game's and the toolkit's state back to their
// program-start values, switches to 40 columns (a failure only darkens the credits), starts
// background music mode and builds the texts.
void StartUpGorvane();
// Back to an 80-column screen in 7 on 0, cleared.
void LeaveGorvane();

}  // namespace gorvane
