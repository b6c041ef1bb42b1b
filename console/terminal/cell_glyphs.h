// The terminal characters that show a code page 437 cell: the Unicode picture (or a plain ASCII
// stand-in when the locale is not UTF-8), and what fills the second column of a wide cell.
#pragma once

#include <cstdint>

// The character shown for `code` in one terminal column.
char32_t TerminalGlyph(std::uint8_t code, bool utf8);

// Both columns of a 40-column cell drawn two terminal columns wide: glyphs that join sideways
// (lines with a right arm, shades, blocks) carry on into the second column; others leave it
// blank.
struct WideGlyph {
  char32_t left = ' ';
  char32_t right = ' ';
};
WideGlyph TerminalWideGlyph(std::uint8_t code, bool utf8);
