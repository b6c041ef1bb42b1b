// The arena game's screens around the rounds, in the order the player meets them.
#include "arena/screens.h"

#include "arena/end_of_round.h"
#include "arena/ready_screen.h"
#include "arena/rules.h"
#include "arena/title.h"
#include "arena/top_score.h"
#include "arena/winner.h"
#include "modules/waits.h"

namespace gorvane {

bool RunIntroduction() {
  ShowTitle();
  if (!AskAboutSound()) return false;
  LoadTopScore();
  AskAboutRules();
  return AskIfReady();
}

bool RunEndOfRound() {
  AnnounceOutcome();
  ScoreRound();
  ShowScores();
  WaitSeconds(3);
  if (EarnedWinnersEnding()) ShowWinnersEnding();
  return AskToCompeteAgain();
}

}  // namespace gorvane
