// Helpers of the screens around the rounds: the single-line frame, placed texts and tunes.
#include "arena/screen_frame.h"

#include <cstdio>
#include <string>

#include "arena/state.h"
#include "console/console.h"
#include "modules/tunes.h"

void DrawSingleFrame(int bottomRow) {
  ShowTextAt(1, 1, singleTopFrame);
  for (int row = 2; row < bottomRow; ++row) ShowTextAt(row, 1, singleSideFrame);
  ShowTextAt(bottomRow, 1, singleBottomFrame);
}

void ShowTextAt(int row, int column, std::string_view text) {
  MoveCursor(row, column);
  PrintText(text);
}

void PlayTuneOf(std::int16_t notes) { PlayTune(soundSwitch, notes, tuneText, tuneTempo); }

std::string PlainNumberText(float number) {
  // Seven significant digits, no 0 before the point of a fraction, the sign place in front.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(number < 0 ? -number : number));
  const std::string shown = (digits[0] == '0' && digits[1] == '.') ? digits + 1 : digits;
  return (number < 0 ? "-" : " ") + shown + " ";
}
