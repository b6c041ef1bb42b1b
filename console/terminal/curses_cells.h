// Writing single cells into the ncurses screen: a glyph in terminal colour numbers, with the
// colour pairs allocated as needed.
#pragma once

#include <curses.h>

#include <array>

// What the terminal can show, found once when it opens.
struct TerminalLook {
  bool utf8 = true;
  bool colour = true;                 // colours can be set at all
  int colours = 256;                  // how many (16 on a direct-colour terminal)
  bool direct = false;                // colours are red-green-blue values beyond the basic ones
  std::array<int, 16> textColours{};  // the terminal colour showing each text colour
};

// Puts `glyph` at (y, x) in terminal colours `foreground` on `background`; `extra` adds
// attributes such as bold or reverse. Without colour the colours are ignored.
void PutGlyph(const TerminalLook& look, int y, int x, char32_t glyph, int foreground,
              int background, attr_t extra);
