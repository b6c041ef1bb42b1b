// Text placed on the marble game's screens: at a position with the cursor hidden, and the
// 40-column frame lines the welcome, set-up and winner screens share.
#include "marble/screen_text.h"

#include "console/console.h"

namespace pelloran {

namespace {

std::string Line(char left, char inside, char right) {
  return left + std::string(38, inside) + right;
}

}  // namespace

std::string BorderTop() { return Line('\xDA', '\xC4', '\xBF'); }
std::string BorderBottom() { return Line('\xC0', '\xC4', '\xD9'); }
std::string SideLine() { return Line('\xB3', ' ', '\xB3'); }

void PrintAt(int row, int column, std::string_view text) {
  MoveCursor(row, column, 0);
  PrintText(text);
}

void DrawFrame(int firstRow, int lastRow) {
  PrintAt(firstRow, 1, BorderTop());
  for (int row = firstRow + 1; row < lastRow; ++row) PrintAt(row, 1, SideLine());
  PrintAt(lastRow, 1, BorderBottom());
}

void BlankFrameRows(int firstRow, int lastRow) {
  SetColour(12, 1);
  for (int row = firstRow; row <= lastRow; ++row) PrintAt(row, 1, SideLine());
}

}  // namespace pelloran
