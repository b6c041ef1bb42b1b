// The round-start screen: the fight against the Drummelkites and "Are you ready".
#include "arena/ready_screen.h"

#include <cstdint>
#include <string>

#include "arena/screen_frame.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace gorvane {

// Draws the round-start screen, plays a tune and waits for the answer. A refusal returns at once
// with the screen as it is; otherwise the two status rows are blanked for play.
bool AskIfReady() {
  PaceTick(40, 0);
  MoveCursor(Keep, Keep, 0);
  SetColour(14, 0);
  DrawSingleFrame(25);
  ShowTextAt(5, 18, "TODAY!");
  ShowTextAt(10, 9, "You are pitted against");
  ShowTextAt(12, 12, "the Drummelkites.");
  PlayTuneOf(10);
  PaceTick(40, 2);
  ShowTextAt(22, 10, "Are you ready");
  std::string keyText;
  std::int16_t keyLetter = 0;
  std::int16_t answerCode = 0;
  AskYesNo(PromptForm::Arena, keyText, keyLetter, answerCode);
  // Only N and Esc refuse, unlike AskToCompeteAgain, which needs Y or Enter to go on.
  if (keyText == "N" || answerCode == EscKey) return false;
  SetColour(15, 0);
  BlankStatusRow(24);
  BlankStatusRow(25);
  return true;
}

}  // namespace gorvane
