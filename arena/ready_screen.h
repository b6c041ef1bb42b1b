// The round-start screen: the fight against the Drummelkites and "Are you ready".
#pragma once

namespace gorvane {

// False when the answer was N or Esc: the program then leaves.
bool AskIfReady();

}  // namespace gorvane
