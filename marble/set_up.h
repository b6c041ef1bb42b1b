// The set-up screen: the replayed tune, the balls question, the sound question and the names
// (with "May I play too" and "Do I have the names right"), then the graphics screen and the
// images.
#pragma once

namespace pelloran {

// True when the names were confirmed and a game can start; false after Esc at the balls
// question (sound and names skipped).
bool RunSetUpScreen();

}  // namespace pelloran
