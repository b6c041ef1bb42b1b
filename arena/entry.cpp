// The arena game's spine: start-up, the introduction, the round cycle and the exit.
#include "arena/entry.h"

#include "arena/round.h"
#include "arena/screens.h"
#include "arena/start_up.h"

namespace gorvane {

void RunGorvane() {
  StartUpGorvane();
  if (RunIntroduction()) RunRoundCycle();
  LeaveGorvane();
}

}  // namespace gorvane
