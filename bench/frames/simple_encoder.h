// The simple diff encoder that terminal frames are measured against: from the screen a frame
// starts on to the one it leaves, it sends each cell whose look changed, row by row, with the
// cheapest cursor move to it (absolute, relative, CR, BS, writing the cells between again, or
// none after the last cell) and
// an SGR code only where the pen must change (one code for all that changes: colours and
// attributes), in the codes of a 256-colour xterm-like terminal (tmux-256color): 30-37, 90-97,
// 38;5;n and 38;2;r;g;b and their backgrounds. It never resets the pen at the end and leaves the
// cursor where its last cell put it.
#pragma once

#include <string>

#include "bench/frames/terminal_screen.h"

namespace frames {

// The bytes that take a terminal showing `before` (cursor and pen included) to show `after`.
std::string EncodeChanges(const Screen& before, const Screen& after);

// The cheapest bytes that move the cursor; `wrapPending` as the terminal's state.
std::string CursorMoveBytes(int fromRow, int fromColumn, bool wrapPending, int toRow, int toColumn,
                            int rows);

// The shortest SGR code that changes the pen `from` into `to` ("" when they are equal).
std::string PenChangeBytes(const Pen& from, const Pen& to);

// What a frame changed; the rows and columns are those of the cells above the bottom row (a
// status row), which is counted apart.
struct FrameChange {
  int cells = 0;  // cells whose look changed, the bottom row's included
  int bottomCells = 0;
  int firstRow = -1;
  int lastRow = -1;
  int firstColumn = -1;
  int lastColumn = -1;
};

FrameChange CompareScreens(const Screen& before, const Screen& after);

}  // namespace frames
