// The arena game's spine: start-up, the introduction, the round cycle and the exit.
#include "arena/entry.h"

#include "arena/round.h"
#include "arena/screens.h"
#include "arena/start_up.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"

void RunGorvane() {
  StartUpGorvane();
  if (RunIntroduction()) {
    SetColour(15, 0);
    BlankStatusRow(24);
    BlankStatusRow(25);
    RunRoundCycle();
  }
  LeaveGorvane();
}
