// A game on the board: its set-up, the turn loop in slot order with the row-G count after every
// turn, and its end (jingles, final bonus, winner screen, press-any-key, score box).
#include "marble/game.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "marble/board_drawing.h"
#include "marble/score_box.h"
#include "marble/scoring.h"
#include "marble/state.h"
#include "marble/turn.h"
#include "marble/winner_screen.h"
#include "modules/jingles.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/random_draw.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

void SetUpGame() {
  PlayMusic("MF");
  SetScreenMode(ScreenMode::Graphics);
  state.screenWidth = 80;
  SetGamePalette();
  state.BallGrid = {};
  for (PlayerSlot& slot : state.PlayerTable) {
    slot.ballsOnBoard = 0;
    slot.gameScore = 0;
  }
  DrawBoard();
  state.turnPrompt = TurnPrompt;
  state.currentPlayer = static_cast<std::int16_t>(DrawWhole(6, 1, 4));
  state.startSearchColumn = 1;
  state.patienceLimit = static_cast<std::int16_t>(state.ballsToWin + 2);
  state.winner = 0;
}

// True when the game was won, false when Esc ended it.
bool PlayTurns() {
  // The first turn always passes on from the drawn slot, so it never goes to an empty one.
  bool passOn = true;
  for (;;) {
    if (passOn) PassTurnOn();
    PlayTurn();
    CountRowG();
    if (state.winner != 0) return true;
    if (state.lastHumanKeyCode == EscKey) return false;
    passOn = state.moveKey > 0;
  }
}

void PlayEndJingle() {
  std::int16_t jingle = 2;
  PlayJingle(state.soundSwitch, jingle);
  WaitSeconds(2);
}

// After Esc the prompt waits on the board (`onBoard`); the score box, like every screen but the
// board, goes on the text screen with the game's palette, as it does after a win.
void ContinueToScoreBox(bool onBoard) {
  std::int16_t row = 25;
  PressAnyKey(PromptForm::Marble, state.keyText, row, state.screenWidth);
  if (onBoard) {
    SetScreenMode(ScreenMode::Text);
    SetGamePalette();
  }
  SetTextWidth(80);
  state.screenWidth = 80;
  SetColour(15, 1);
  ClearScreen();
}

}  // namespace

void PassTurnOn() {
  do {
    state.currentPlayer = static_cast<std::int16_t>(state.currentPlayer % 4 + 1);
  } while (state.PlayerTable.at(state.currentPlayer).name.empty());
}

void PlayGame() {
  SetUpGame();
  const bool won = PlayTurns();
  if (won) {
    PlayEndJingle();
    FinalBonus();
    ShowWinnerScreen();
    PlayEndJingle();
  } else {
    state.winner = 0;
  }
  ContinueToScoreBox(!won);
  ShowScoreBox(state.winner);
}

}  // namespace pelloran
