// Cell output through the wide-character ncurses calls; ncurses keeps the pairs and sends only
// what differs from the screen it last drew.
#include "console/terminal/curses_cells.h"

void PutGlyph(const TerminalLook& look, int y, int x, char32_t glyph, int foreground,
              int background, attr_t extra) {
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  int pair = look.colour ? alloc_pair(foreground, background) : 0;
  if (pair < 0) pair = 0;
  cchar_t cell;
  setcchar(&cell, text, extra, 0, &pair);
  // The bottom-right cell reports ERR (the cursor cannot advance) but is written.
  mvadd_wch(y, x, &cell);
}
