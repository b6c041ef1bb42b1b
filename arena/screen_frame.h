// Helpers of the screens around the rounds: the single-line frame, placed texts and tunes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gorvane {

// Top frame on row 1, side frames on rows 2 to bottomRow - 1, bottom frame on bottomRow, all
// from column 1 in the current colours.
void DrawSingleFrame(int bottomRow);
// Writes the text at (row, column) without a line break.
void ShowTextAt(int row, int column, std::string_view text);
// A random tune of `notes` notes with the run's tune text and tempo, while the sound is on.
void PlayTuneOf(std::int16_t notes);

}  // namespace gorvane
