// Text cells to terminal cells. Colour comes from the attribute byte through the palette; without
// colour, a background becomes reverse video and a bright foreground bold.
#include "console/terminal/text_view.h"

#include <algorithm>

#include "console/terminal/cell_glyphs.h"
#include "console/terminal/colour_map.h"

namespace {

using AttributeColours = std::array<int, 16>;  // the terminal colour of each attribute

struct CellLook {
  int foreground = 7;  // terminal colour numbers
  int background = 0;
  attr_t extra = A_NORMAL;
};

// Without colour, `hidden` has no effect here and the colour numbers keep their defaults; DrawCell
// blanks the glyph instead. With colour, a hidden character takes its background as foreground, so
// the cell still shows its background.
CellLook LookOf(const TerminalLook& look, const AttributeColours& colours, std::uint8_t attribute,
                bool hidden) {
  const int foreground = AttributeForeground(attribute);
  const int background = AttributeBackground(attribute);
  CellLook cell;
  if (!look.colour) {
    if (background != 0) cell.extra |= A_REVERSE;
    if (foreground >= 8) cell.extra |= A_BOLD;
    return cell;
  }
  cell.background = colours[background];
  cell.foreground = hidden ? cell.background : colours[foreground];
  // Sixteen foregrounds cannot all differ on fewer than 16 terminal colours, so bold marks 8 to
  // 15: foreground 12 on an 8-colour terminal is bold, unless blink hides it.
  if (look.colours < 16 && foreground >= 8 && !hidden) cell.extra |= A_BOLD;
  return cell;
}

void DrawCell(const TerminalLook& look, const AttributeColours& attributeColours, const Cell& cell,
              int y, int x, bool wide, bool blinkOn) {
  const bool hidden = AttributeBlinks(cell.attribute) && !blinkOn;
  const CellLook colours = LookOf(look, attributeColours, cell.attribute, hidden);
  const bool invisible = hidden || (!look.colour && AttributeForeground(cell.attribute) == 0);
  if (wide) {
    const WideGlyph glyph = invisible ? WideGlyph{} : TerminalWideGlyph(cell.character, look.utf8);
    PutGlyph(look, y, x, glyph.left, colours.foreground, colours.background, colours.extra);
    PutGlyph(look, y, x + 1, glyph.right, colours.foreground, colours.background, colours.extra);
  } else {
    const char32_t glyph = invisible ? U' ' : TerminalGlyph(cell.character, look.utf8);
    PutGlyph(look, y, x, glyph, colours.foreground, colours.background, colours.extra);
  }
}

}  // namespace

bool DrawTextScreen(const TerminalLook& look, const ConsoleModel& model, int top, int left,
                    bool blinkOn) {
  const int columns = model.text.columns;
  const bool wide = columns == 40;
  // Mapped once per draw, so a palette change in the model shows at the next draw.
  const AttributeColours colours =
      PaletteTerminalColours(model.graphics.palette, look.textColours, look.colours, look.direct);
  bool anyBlink = false;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = model.text.cells[row][column];
      // Taken from the attribute and not from `blinkOn`, so the result is the same in both blink
      // phases.
      anyBlink = anyBlink || AttributeBlinks(cell.attribute);
      // At 40 columns, column 39 starts at left + 78 and its right half is at left + 79, the same
      // span as 80 single columns.
      DrawCell(look, colours, cell, top + row, left + (wide ? 2 * column : column), wide, blinkOn);
    }
  }
  return anyBlink;
}

// With leaveok off, a refresh leaves the terminal cursor at stdscr's position, so call this after
// drawing; later output or moves in stdscr would displace it.
void PlaceTextCursor(const ConsoleModel& model, int top, int left) {
  const Cursor& cursor = model.cursor;
  if (!cursor.visible || model.mode != ScreenMode::Text) {
    curs_set(0);
    leaveok(stdscr, TRUE);
    return;
  }
  const int columns = model.text.columns;
  // The model counts from 1 and curses from 0. Positions out of range go to the nearest edge: of
  // 80 columns, 0 becomes 0 and 81 becomes 79.
  const int row = std::clamp(cursor.row, 1, TextRows) - 1;
  const int column = std::clamp(cursor.column, 1, columns) - 1;
  leaveok(stdscr, FALSE);
  // A shape reaching above the middle of the cell is a block; the usual one is a line.
  curs_set(cursor.firstLine <= 3 && cursor.lastLine >= cursor.firstLine ? 2 : 1);
  move(top + row, left + (columns == 40 ? 2 * column : column));
}
