// The screen's cells and how two of them compare by what they show.
#include "bench/frames/terminal_screen.h"

namespace frames {

// Fills a screen with default cells, encodes characters as UTF-8 and compares cells by appearance,
// where SameLook relies on IsBlank.
Screen BlankScreen(int columns, int rows) {
  Screen screen;
  screen.columns = columns;
  screen.rows = rows;
  screen.cells.assign(static_cast<std::size_t>(columns) * rows, Cell{});
  return screen;
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    // The lead byte takes the bits above the low six: U+00E9 gives 0xc3, then 0xa9.
    byte(0xc0 | c >> 6);
    byte(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    byte(0xe0 | c >> 12);
    byte(0x80 | (c >> 6 & 0x3f));
    byte(0x80 | (c & 0x3f));
  } else {
    byte(0xf0 | c >> 18);
    byte(0x80 | (c >> 12 & 0x3f));
    byte(0x80 | (c >> 6 & 0x3f));
    byte(0x80 | (c & 0x3f));
  }
}

bool IsBlank(const Cell& cell) {
  return cell.character == U' ' && (cell.pen.attributes & (Underline | Reverse)) == 0;
}

bool SameLook(const Cell& a, const Cell& b) {
  // Backgrounds are compared as stored, so a default one differs from an indexed one even if both
  // display alike.
  if (IsBlank(a) && IsBlank(b)) return a.pen.bg == b.pen.bg;
  return a.character == b.character && a.pen == b.pen;
}

}  // namespace frames
