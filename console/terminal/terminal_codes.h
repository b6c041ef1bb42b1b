// The sequences of the terminal ncurses has set up, read from its terminfo entry for the cell
// writer.
#pragma once

#include "console/terminal/cell_writer.h"

// The codes of the current terminal (after newterm), with terminfo's padding left out: a
// terminal that needs delays is not one a game runs on.
TerminalCodes ReadTerminalCodes(bool utf8);

// `code` without its "$<...>" delays.
std::string WithoutPadding(const std::string& code);
