// The end of a round: its outcome, the difficulty of the next round, the score and the best and
// top scores, and "Do you want to compete again".
#include "arena/end_of_round.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "arena/scoring.h"
#include "arena/screen_frame.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "arena/top_score.h"
#include "console/console.h"
#include "modules/figures.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace gorvane {

namespace {

constexpr float MostOpponents = 25;
constexpr float FewestOpponents = 5;
constexpr float LeastStartingEnergy = 2000;

void AnnounceDefeat() {
  if (state.playerEnergy < 1) {
    ShowTextAt(23, 7, " YOU'VE RUN OUT OF ENERGY! ");
    AlertWarble(state.soundSwitch);
    WaitSeconds(2);
    state.opponentSlots -= 1;
  }
  if (state.liveOpponents > 7) {
    ShowTextAt(23, 6, " YOU HAVE FAILED YOUR MISSION! ");
    WaitSeconds(2);
    SetColour(12, 0);
    ShowTextAt(24, 7, "The Drummelkites have won!");
    WaitSeconds(4);
    SetColour(15, 0);
    BlankStatusRow(24);
    state.opponentSlots -= 1;
  }
}

// A big win (more than 1000 carried) brings one more opponent and stronger items.
void AnnounceVictory() {
  ShowTextAt(23, 12, " CONGRATULATIONS! ");
  PlayTuneOf(10);
  WaitSeconds(3);
  if (state.carriedEnergy > 1000) {
    state.opponentSlots = std::min(state.opponentSlots + 1, MostOpponents);
    state.GridValue += 20;
    state.BarbValue += 10;
    state.TrapValue += 10;
  }
}

// A score beyond the best of the run and the top of the file becomes the new top score.
void KeepBestScore() {
  if (state.carriedEnergy <= state.bestScore) return;
  state.bestScore = state.carriedEnergy;
  if (state.bestScore <= state.topScore) return;
  state.topScore = state.bestScore;
  PlayTuneOf(8);
  StoreTopScore(state.topScore);
  SetColour(28, 0);
  PlayTuneOf(16);
}

}  // namespace

void AnnounceOutcome() {
  if (state.liveOpponents > 0) {
    AnnounceDefeat();
  } else if (state.playerEnergy > 100) {
    AnnounceVictory();
  }
}

void ScoreRound() {
  if (state.playerEnergy > 0) state.carriedEnergy = RoundScore();
}

void ShowScores() {
  SetColour(10, 0);
  MoveCursor(24, 1);
  PrintFormatted(" Score: ##,###", {state.carriedEnergy});
  state.previousTop = state.topScore;
  KeepBestScore();
  MoveCursor(24, 21);
  PrintFormatted(" Best Score: ##,###", {state.bestScore});
  SetColour(9, 0);
  MoveCursor(1, 12);
  PrintFormatted("[ Top Score: ##,### ]", {state.previousTop});
}

bool AskToCompeteAgain() {
  state.opponentSlots = std::max(state.opponentSlots, FewestOpponents);
  SetColour(14, 0);
  ShowTextAt(25, 1, "Do you want to compete again");
  ClearToLineEnd();
  std::string keyText;
  std::int16_t keyLetter = 0;
  std::int16_t answerCode = 0;
  AskYesNo(PromptForm::Arena, keyText, keyLetter, answerCode);
  if (keyText != "Y" && answerCode != EnterKey) return false;
  std::string continuation = "your score";
  if (state.carriedEnergy < LeastStartingEnergy) {
    state.carriedEnergy = LeastStartingEnergy;
    continuation = " 2000";
  }
  BlankStatusRow(24);
  BlankStatusRow(25);
  ShowTextAt(24, 3, " You will continue with " + continuation);
  ShowTextAt(25, 3, "       as your energy level.");
  return true;
}

}  // namespace gorvane
