// Text placed on the marble game's screens: at a position with the cursor hidden, and the
// 40-column frame lines the welcome, set-up and winner screens share.
#pragma once

#include <string>
#include <string_view>

namespace pelloran {

// Code 218, 38 x code 196, code 191; and code 192, 38 x code 196, code 217.
std::string BorderTop();
std::string BorderBottom();
// Code 179, 38 blanks, code 179: printed over a row it also blanks the frame's inside.
std::string SideLine();

// Puts the cursor at (row, column), hidden, and prints the text there in the current colours.
void PrintAt(int row, int column, std::string_view text);
// A frame from `firstRow` to `lastRow` in the current colours: the border top and bottom, side
// lines between.
void DrawFrame(int firstRow, int lastRow);
// Side lines on the rows, in 12 on 1 (the frame's colours).
void BlankFrameRows(int firstRow, int lastRow);

}  // namespace pelloran
