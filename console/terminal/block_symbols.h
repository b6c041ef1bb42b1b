// The block symbols that show a terminal cell split into two columns of two or three rows of
// pixels-to-be: half blocks and quadrants, which nearly every monospace font holds, and the
// finer sextants, which only some fonts hold.
#pragma once

enum class SymbolSet {
  Quadrants,  // 2 x 2: half blocks and quadrants (U+2580-U+259F)
  Sextants,   // 2 x 3: also the sextants (U+1FB00-U+1FB3B)
};

// Rows of parts in a cell of the set (two columns each).
int SymbolRows(SymbolSet set);

// The symbol whose ink covers the parts set in `pattern`: bit 2 * row + column, row 0 at the
// top, column 0 on the left. Pattern 0 is a space; the full pattern is the full block.
char32_t BlockSymbol(int pattern, SymbolSet set);
