// Start-up in its fixed order, and the exit to an 80-column cleared screen.
#include "arena/start_up.h"

#include <cmath>

#include "arena/state.h"
#include "console/console.h"
#include "modules/toolkit.h"

void StartUpGorvane() {
  SeedRandom(std::fmod(std::nearbyint(ClockSeconds()), 100.0f));
  ResetGorvaneState();
  ResetToolkit();
  ClearScreen();
  creditsColour = 7;
  SetErrorTrap(true);
  const Status switched = SetTextWidth(40);
  SetErrorTrap(false);
  if (Failed(switched)) creditsColour = 0;
  PlayMusic("MB");
  BuildGorvaneTexts();
}

void LeaveGorvane() {
  SetTextWidth(80);
  SetColour(7, 0);
  ClearScreen();
}
