// The round cycle and the tick, in their fixed order.
#include "arena/round.h"

#include "arena/coins.h"
#include "arena/opponents.h"
#include "arena/player.h"
#include "arena/round_setup.h"
#include "arena/screens.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/keys.h"
#include "modules/waits.h"

namespace gorvane {

// Drives play from set-up through ticks to the end screens. The end test follows a whole tick, so
// opponents still move after Esc. Esc skips the end screens.
void RunTick() {
  RunPlayerTurn();
  RunOpponentTurn();
  PaceTick(state.screenWidth, state.paceInterval, state.showPace);
  MoveCursor(Keep, Keep, 0);
  TossCoin();
}

bool RoundGoesOn() {
  return state.keyCode != EscKey && state.playerEnergy > 0 && state.liveOpponents > 0;
}

bool PlayRound() {
  SetUpRound();
  do {
    RunTick();
  } while (RoundGoesOn());
  SetColour(15, 0);
  BlankStatusRow(24);
  BlankStatusRow(25);
  return state.keyCode != EscKey;
}

void RunRoundCycle() {
  while (PlayRound()) {
    // carriedEnergy holds only kill bonuses by now: 300 from three kills plus 450 left makes 750.
    state.carriedEnergy += state.playerEnergy;
    if (!RunEndOfRound()) return;
  }
}

}  // namespace gorvane
