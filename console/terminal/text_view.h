// The text screen drawn into the terminal: 80 columns one to one, 40 columns two terminal
// columns per cell, colours, emulated blink and the cursor.
#pragma once

#include "console/host/model.h"
#include "console/terminal/curses_cells.h"

// Draws all 25 rows with the top-left cell at (top, left). `blinkOn` shows blinking characters
// (off: only their background). Returns whether any cell blinks.
bool DrawTextScreen(const TerminalLook& look, const ConsoleModel& model, int top, int left,
                    bool blinkOn);

// Shows or hides the terminal cursor where the model's cursor is.
void PlaceTextCursor(const ConsoleModel& model, int top, int left);
