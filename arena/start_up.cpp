// Start-up in its fixed order, and the exit to an 80-column cleared screen.
#include "arena/start_up.h"

#include <cmath>

#include "arena/state.h"
#include "console/console.h"
#include "modules/toolkit.h"

namespace gorvane {

void StartUpGorvane() {
  SeedRandom(std::fmod(std::nearbyint(ClockSeconds()), 100.0f));
  ResetGorvaneState();
  ResetToolkit();
  ClearScreen();
  state.creditsColour = 7;
  SetErrorTrap(true);
  const Status switched = SetTextWidth(40);
  SetErrorTrap(false);
  if (Failed(switched)) state.creditsColour = 0;
  PlayMusic("MB");
  BuildGorvaneTexts();
}

void LeaveGorvane() {
  SetTextWidth(80);
  SetColour(7, 0);
  ClearScreen();
}

}  // namespace gorvane
