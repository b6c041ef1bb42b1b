// A terminal's screen as a program's output leaves it: the cells with their colours and
// attributes, the cursor and the pen, for the frame measurements of bench/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frames {

enum class ColourKind : std::uint8_t { Default, Indexed, Rgb };

struct Colour {
  ColourKind kind = ColourKind::Default;
  std::uint32_t value = 0;  // an index 0-255, or 0xRRGGBB
  bool operator==(const Colour&) const = default;
};

// SGR attributes as bits.
enum Attribute : std::uint8_t {
  Bold = 1,
  Dim = 2,
  Italic = 4,
  Underline = 8,
  Blink = 16,
  Reverse = 32,
};

struct Pen {
  Colour fg;
  Colour bg;
  std::uint8_t attributes = 0;
  bool operator==(const Pen&) const = default;
};

struct Cell {
  char32_t character = U' ';
  Pen pen;
};

struct Screen {
  int columns = 80;
  int rows = 25;
  std::vector<Cell> cells;  // row by row
  int row = 0;              // the cursor, from 0
  int column = 0;
  bool wrapPending = false;  // the last column was written: the next character wraps first
  Pen pen;
};

Screen BlankScreen(int columns, int rows);

// Whether two cells look the same: a blank shows only its background, so its foreground and
// its bold, blink or italic do not count.
bool SameLook(const Cell& a, const Cell& b);

void AppendUtf8(std::string& out, char32_t character);

// A cell that shows its background alone (a space, not underlined or reversed).
bool IsBlank(const Cell& cell);

}  // namespace frames
