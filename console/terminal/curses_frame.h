// The frame drawn into an ncurses window, read back as terminal cells for the cell writer:
// ncurses keeps the drawing and the keys, the cell writer sends the bytes.
#pragma once

#include <curses.h>

#include "console/terminal/cell_writer.h"

// Reads every cell of `window` into `grid` (sized to the window), with the colours of its pair
// (none when `colour` is false), and where the cursor should be shown: row -1 when the window
// leaves it alone. The window's cursor stays where it was.
void ReadCursesFrame(WINDOW* window, bool colour, CellGrid& grid, int& cursorRow,
                     int& cursorColumn);
