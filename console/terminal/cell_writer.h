// Terminal cells to bytes: the cells of a frame that differ from what the terminal shows, each
// reached by the cheapest cursor move and drawn with only the colour or attribute that changes,
// all into one buffer for one write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One terminal column: its character and look. A colour of -1 is the terminal's own.
struct TerminalCell {
  char32_t glyph = U' ';
  int foreground = -1;
  int background = -1;
  std::uint8_t attributes = 0;  // CellBold | CellReverse
  bool operator==(const TerminalCell&) const = default;
};
constexpr std::uint8_t CellBold = 1;
constexpr std::uint8_t CellReverse = 2;

// A whole terminal of cells, row by row. Every glyph takes one column.
struct CellGrid {
  int rows = 0;
  int columns = 0;
  std::vector<TerminalCell> cells;
};
void SizeGrid(CellGrid& grid, int rows, int columns);  // all blank, in the terminal's colours
inline TerminalCell& CellAt(CellGrid& grid, int row, int column) {
  return grid.cells[static_cast<std::size_t>(row) * grid.columns + column];
}
inline const TerminalCell& CellAt(const CellGrid& grid, int row, int column) {
  return grid.cells[static_cast<std::size_t>(row) * grid.columns + column];
}

// The terminal's sequences as terminfo names them (parameters still in terminfo's form);
// an empty one is missing. Only moveTo (cup) is required.
struct TerminalCodes {
  std::string moveTo;          // cup: row, column
  std::string toColumn;        // hpa
  std::string toRow;           // vpa
  std::string right;           // cuf: n columns
  std::string left;            // cub
  std::string up;              // cuu
  std::string down;            // cud
  std::string right1;          // cuf1
  std::string left1;           // cub1
  std::string carriageReturn;  // cr
  std::string foreground;      // setaf
  std::string background;      // setab
  std::string ownColours;      // op: both colours back to the terminal's
  std::string plain;           // sgr0
  std::string bold;
  std::string reverse;
  std::string clear;        // clear: home and blank the screen
  bool autoMargins = true;  // am: a glyph in the last column may wrap
  bool wrapWaits = true;    // xenl: ... only at the next glyph
  bool utf8 = true;         // glyphs go as UTF-8, or '?' beyond ASCII
};

// What the terminal shows as far as the writer knows: the cells, where its cursor is and the
// look in force (the "pen"). Unknown parts are made known again by the next frame.
struct CellScreen {
  CellGrid shown;
  bool known = false;  // false: the next frame clears the screen and draws every cell
  int cursorRow = -1;  // -1: unknown
  int cursorColumn = -1;
  bool wrapPending = false;  // a glyph went into the last column and the cursor waits there
  TerminalCell pen;          // its glyph unused
  bool penKnown = false;
  // The codes' colour strings as made so far (tiparm is no quick call), for colours below 256;
  // a screen is written with one set of codes.
  std::vector<std::string> foregroundCodes;
  std::vector<std::string> backgroundCodes;
  int speaksAnsi = -1;  // -1: not yet found out
};

// Something else wrote to the terminal (a resume, a resize): the next frame starts afresh.
void ForgetScreen(CellScreen& screen);

// Appends to `out` what turns the terminal from `screen` into `wanted`, then places the cursor
// at (cursorRow, cursorColumn) when cursorRow >= 0. Returns false when the codes cannot place
// the cursor (no cup); `out` is then unchanged.
bool WriteFrame(CellScreen& screen, const TerminalCodes& codes, const CellGrid& wanted,
                int cursorRow, int cursorColumn, std::string& out);

// Appends what puts the terminal's own look back (before leaving, or handing the terminal
// to anything else), which the frames themselves never do.
void WritePlainPen(CellScreen& screen, const TerminalCodes& codes, std::string& out);
