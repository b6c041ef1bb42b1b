// Cells through win_wchnstr(3) and getcchar(3), pairs through extended_pair_content(3).
#include "console/terminal/curses_frame.h"

#include <vector>

namespace {

// A cell that getcchar cannot read comes back as a default TerminalCell; one whose pair lookup
// fails keeps its glyph and attributes with the default colours.
TerminalCell CellOf(const cchar_t& source, bool colour) {
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attributes = A_NORMAL;
  // getcchar wants a short for the pair, but the int passed last receives the full number, so
  // pairs beyond a short's range survive.
  short shortPair = 0;
  int pair = 0;
  TerminalCell cell;
  if (getcchar(&source, text, &attributes, &shortPair, &pair) == ERR) return cell;
  // Only the first character is kept, so combining marks are dropped; an empty cell reads as a
  // space.
  cell.glyph = text[0] != L'\0' ? static_cast<char32_t>(text[0]) : U' ';
  if ((attributes & A_BOLD) != 0) cell.attributes |= CellBold;
  if ((attributes & A_REVERSE) != 0) cell.attributes |= CellReverse;
  // Pair 0 is the terminal's own colours, as ncurses sends it.
  if (colour && pair > 0) {
    int foreground = -1;
    int background = -1;
    if (extended_pair_content(pair, &foreground, &background) == OK) {
      cell.foreground = foreground;
      cell.background = background;
    }
  }
  return cell;
}

}  // namespace

void ReadCursesFrame(WINDOW* window, bool colour, CellGrid& grid, int& cursorRow,
                     int& cursorColumn) {
  const int rows = getmaxy(window);
  const int columns = getmaxx(window);
  const int savedRow = getcury(window);
  const int savedColumn = getcurx(window);
  if (grid.rows != rows || grid.columns != columns) SizeGrid(grid, rows, columns);
  // The extra element holds the null cell that ends the row.
  std::vector<cchar_t> line(static_cast<std::size_t>(columns) + 1);
  for (int row = 0; row < rows; ++row) {
    // A row that fails to read keeps what the grid already held.
    if (mvwin_wchnstr(window, row, 0, line.data(), columns) == ERR) continue;
    for (int column = 0; column < columns; ++column) {
      CellAt(grid, row, column) = CellOf(line[column], colour);
    }
  }
  // Each row's read moved the window's cursor to its column 0.
  wmove(window, savedRow, savedColumn);
  const bool shown = !is_leaveok(window);
  cursorRow = shown ? savedRow : -1;
  cursorColumn = shown ? savedColumn : -1;
}
