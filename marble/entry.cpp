// The marble game's spine: start-up, the set-up screen, games one after another with the
// play-again question between them, and the exit.
#include "marble/entry.h"

#include <cstdint>

#include "console/console.h"
#include "marble/game.h"
#include "marble/screen_text.h"
#include "marble/set_up.h"
#include "marble/start_up.h"
#include "marble/state.h"
#include "modules/keys.h"
#include "modules/prompts.h"

namespace pelloran {

namespace {

bool AskPlayAgain() {
  ClearStatusRow(state.screenWidth);
  PrintAt(25, 2, "Do you want to play again");
  AskYesNo(PromptForm::Marble, state.keyText, state.keyLetter, state.keyCode);
  return state.keyText == "Y" || state.keyCode == EnterKey;
}

}  // namespace

void RunPelloran() {
  if (!StartUpPelloran()) return;
  bool toGame = RunSetUpScreen();
  for (;;) {
    if (toGame) PlayGame();
    if (!AskPlayAgain()) break;
    // Only Esc at the first balls question leaves the names unasked.
    toGame = !state.PlayerTable[1].name.empty() || RunSetUpScreen();
  }
  LeavePelloran();
}

}  // namespace pelloran
