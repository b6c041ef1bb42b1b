// Helpers of the screens around the rounds: the single-line frame, placed texts and tunes.
#include "arena/screen_frame.h"

#include <string>

#include "arena/state.h"
#include "console/console.h"
#include "modules/tunes.h"

namespace gorvane {

void DrawSingleFrame(int bottomRow) {
  ShowTextAt(1, 1, state.singleTopFrame);
  for (int row = 2; row < bottomRow; ++row) ShowTextAt(row, 1, state.singleSideFrame);
  ShowTextAt(bottomRow, 1, state.singleBottomFrame);
}

void ShowTextAt(int row, int column, std::string_view text) {
  MoveCursor(row, column);
  PrintText(text);
}

void PlayTuneOf(std::int16_t notes) {
  PlayTune(state.soundSwitch, notes, state.tuneText, state.tuneTempo);
}

}  // namespace gorvane
