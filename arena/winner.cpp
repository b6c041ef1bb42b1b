// The winner's ending, shown after a won round once the arena holds the most opponents allowed.
#include "arena/winner.h"

#include <cstdint>
#include <string>

#include "arena/screen_frame.h"
#include "arena/state.h"
#include "console/console.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace gorvane {

// Decides whether the ceremony is due and plays it as a fixed sequence of texts, waits and tunes.
// ShowWinnersEnding does not test the condition itself, so the caller has to ask first. The slot
// count must be exactly 25, the last record of OpponentTable.
bool EarnedWinnersEnding() { return state.opponentSlots == 25 && state.playerEnergy > 0; }

void ShowWinnersEnding() {
  MoveCursor(Keep, Keep, 0);
  SetColour(14, 0);
  // The blanks inside the side frames wipe the screen down to row 23, so the score on that row has
  // to be printed after the frame. Row 25 stays outside it for the prompt.
  DrawSingleFrame(24);
  SetColour(12, 0);
  MoveCursor(23, 10);
  PrintFormatted("[ Your Score: ##,### ]", {state.carriedEnergy});
  WaitSeconds(0.5f);
  PlayTuneOf(16);
  ShowTextAt(3, 14, "CONGRATULATIONS!");
  WaitSeconds(1);
  SetColour(14, 0);
  ShowTextAt(7, 10, "Your planet has won");
  ShowTextAt(9, 10, "membership in the");
  ShowTextAt(11, 8, "Vellastrum!");
  WaitSeconds(3);
  PlayTuneOf(16);
  ShowTextAt(14, 10, "You are being released");
  ShowTextAt(15, 9, "from this teleconnection.");
  WaitSeconds(2);
  ShowTextAt(17, 10, "There should be parades");
  ShowTextAt(18, 11, "in your honour on your");
  ShowTextAt(19, 15, "HOME PLANET!");
  WaitSeconds(3);
  SetColour(11, 0);
  PlayTuneOf(16);
  std::string keyText;
  std::int16_t row = 25;
  std::int16_t width = state.screenWidth;
  PressAnyKey(PromptForm::Arena, keyText, row, width);
}

}  // namespace gorvane
