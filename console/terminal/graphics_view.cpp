// Graphics as block symbols: each terminal cell's pixels become a half block, quadrant or
// sextant in two of the palette's attributes (cell_conversion), kept from frame to frame and
// worked out again only where the pixels changed. Text cells whose pixels still show their
// glyph are written as characters on top, since a glyph of 8 x 14 pixels does not survive the
// symbols.
#include "console/terminal/graphics_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "console/host/font.h"
#include "console/terminal/cell_conversion.h"
#include "console/terminal/cell_glyphs.h"
#include "console/terminal/colour_map.h"
#include "console/terminal/row_phase.h"

namespace {

constexpr int BoardTextRows = TextRows - 1;  // the status row is the last text row
constexpr int BoardPixelRows = BoardTextRows * CellHeightPixels;
constexpr int TextCells = TextRows * MaxTextColumns;

// What a text cell shows on the graphics screen, worked out when its pixels change.
enum class TextKind : std::uint8_t {
  Picture,  // pixels only: the symbols show it
  Blank,    // a blank character on nothing
  Glyph,    // its character, drawn as a character on top
};

}  // namespace

struct GraphicsView {
  SymbolSet symbols = SymbolSet::Quadrants;
  int width = 0;      // the picture in terminal cells
  int boardRows = 0;  // terminal rows of the board; the status row comes after them
  bool fresh = true;  // nothing kept from an earlier frame
  TerminalLook look;  // as the kept cells were worked out
  std::array<std::uint8_t, 16> palette{};
  std::array<int, 16> colourOf{};    // the terminal colour of each attribute under `palette`
  std::vector<std::uint8_t> pixels;  // the plane as last drawn
  std::array<Cell, TextCells> text{};
  std::array<bool, TextCells> changed{};  // text cells whose pixels or character changed
  std::array<TextKind, TextCells> kinds{};
  std::vector<std::uint8_t> thin;
  std::vector<int> cuts;  // per pixel row: the thin lines an edge above it would cut
  int phase = 0;          // pixels the board's row edges lie below the even split (row_phase)
  PinnedRows pinned;      // the board's terminal rows that show text as characters
  std::vector<SymbolCell> cells;  // width x (boardRows + 1)
};

namespace {

int TextRowTop(const GraphicsView& view, int row) {
  return row < BoardTextRows ? row * view.boardRows / BoardTextRows : view.boardRows;
}

int TextRowEnd(const GraphicsView& view, int row) {
  return row < BoardTextRows ? (row + 1) * view.boardRows / BoardTextRows : view.boardRows + 1;
}

int TextColumnLeft(const GraphicsView& view, int column) {
  return column * view.width / MaxTextColumns;
}

PixelBox BoxOf(const GraphicsView& view, int x, int y) {
  const int left = x * GraphicsWidth / view.width;
  const int right = (x + 1) * GraphicsWidth / view.width;
  if (y == view.boardRows) return {left, BoardPixelRows, right, GraphicsHeight};
  const RowSpan rows = RowSpanOf(y, view.boardRows, BoardPixelRows, view.phase, view.pinned);
  return {left, rows.top, right, rows.bottom};
}

bool SameLook(const TerminalLook& a, const TerminalLook& b) {
  return a.utf8 == b.utf8 && a.colour == b.colour && a.colours == b.colours &&
         a.direct == b.direct && a.textColours == b.textColours;
}

void Reshape(GraphicsView& view, const TerminalLook& look, int width, int boardRows) {
  view.width = width;
  view.boardRows = boardRows;
  view.look = look;
  view.fresh = true;
  view.cells.assign(static_cast<std::size_t>(width) * (boardRows + 1), SymbolCell{});
}

void TakePalette(GraphicsView& view, const ConsoleModel& model) {
  if (!view.fresh && view.palette == model.graphics.palette) return;
  view.palette = model.graphics.palette;
  view.colourOf = PaletteTerminalColours(view.palette, view.look.textColours, view.look.colours,
                                         view.look.direct);
}

bool TextCellChanged(GraphicsView& view, const ConsoleModel& model, int row, int column) {
  const Cell& now = model.text.cells[row][column];
  Cell& before = view.text[row * MaxTextColumns + column];
  bool changed = now.character != before.character || now.attribute != before.attribute;
  before = now;
  for (int y = row * CellHeightPixels; y < (row + 1) * CellHeightPixels; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * GraphicsWidth + column * CellWidthPixels;
    if (std::memcmp(&view.pixels[at], &model.graphics.pixels[at], CellWidthPixels) != 0) {
      std::memcpy(&view.pixels[at], &model.graphics.pixels[at], CellWidthPixels);
      changed = true;
    }
  }
  return changed;
}

// Marks the text cells that changed since the last frame; returns the pixel rows they span
// (first, end), empty when none changed.
std::array<int, 2> FindChanges(GraphicsView& view, const ConsoleModel& model) {
  if (view.fresh) {
    view.pixels.assign(model.graphics.pixels.begin(), model.graphics.pixels.end());
    for (int row = 0; row < TextRows; ++row) {
      for (int column = 0; column < MaxTextColumns; ++column)
        view.text[row * MaxTextColumns + column] = model.text.cells[row][column];
    }
    view.changed.fill(true);
    return {0, GraphicsHeight};
  }
  std::array<int, 2> span{GraphicsHeight, 0};
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      const bool changed = TextCellChanged(view, model, row, column);
      view.changed[row * MaxTextColumns + column] = changed;
      if (!changed) continue;
      span[0] = std::min(span[0], row * CellHeightPixels);
      span[1] = std::max(span[1], (row + 1) * CellHeightPixels);
    }
  }
  return span;
}

// Whether a changed text cell lies under the box or near enough to change its thin pixels.
bool BoxChanged(const GraphicsView& view, PixelBox box) {
  constexpr int Reach = 3;
  const int firstColumn = std::max(box.left - Reach, 0) / CellWidthPixels;
  const int lastColumn = std::min(box.right + Reach, GraphicsWidth) - 1;
  const int firstRow = std::max(box.top - Reach, 0) / CellHeightPixels;
  const int lastRow = std::min(box.bottom + Reach, GraphicsHeight) - 1;
  for (int row = firstRow; row <= lastRow / CellHeightPixels; ++row) {
    for (int column = firstColumn; column <= lastColumn / CellWidthPixels; ++column) {
      if (view.changed[row * MaxTextColumns + column]) return true;
    }
  }
  return false;
}

// Whether the pixels of text cell (row, column) are its glyph in its attribute on attribute 0,
// give or take a line drawn across it: all the glyph's ink and all but a row's width of the rest.
bool CellShowsGlyph(const ConsoleModel& model, int row, int column) {
  const Cell& cell = model.text.cells[row][column];
  const int attribute = AttributeForeground(cell.attribute);
  if (cell.character == ' ' || cell.character == 0 || cell.character == 255 || attribute == 0) {
    return false;
  }
  const Glyph8x14& glyph = Font8x14[cell.character];
  int strayPixels = 0;
  for (int y = 0; y < CellHeightPixels; ++y) {
    const std::uint8_t* pixels =
        &model.graphics.pixels[(row * CellHeightPixels + y) * GraphicsWidth + column * 8];
    for (int x = 0; x < CellWidthPixels; ++x) {
      const bool ink = (glyph[y] >> (7 - x) & 1) != 0;
      if (ink && (pixels[x] & 15) != attribute) return false;
      if (!ink && (pixels[x] & 15) != 0) ++strayPixels;
    }
  }
  return strayPixels <= CellWidthPixels;
}

// Whether text cell (row, column) holds a blank character and nothing else is drawn there.
bool CellIsBlank(const ConsoleModel& model, int row, int column) {
  const std::uint8_t character = model.text.cells[row][column].character;
  if (character != ' ' && character != 0 && character != 255) return false;
  for (int y = 0; y < CellHeightPixels; ++y) {
    const std::uint8_t* pixels =
        &model.graphics.pixels[(row * CellHeightPixels + y) * GraphicsWidth + column * 8];
    for (int x = 0; x < CellWidthPixels; ++x) {
      if ((pixels[x] & 15) != 0) return false;
    }
  }
  return true;
}

void ClassifyChangedText(GraphicsView& view, const ConsoleModel& model) {
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      const int at = row * MaxTextColumns + column;
      if (!view.changed[at]) continue;
      view.kinds[at] = CellIsBlank(model, row, column)      ? TextKind::Blank
                       : CellShowsGlyph(model, row, column) ? TextKind::Glyph
                                                            : TextKind::Picture;
    }
  }
}

// The terminal rows that text glyphs are written into (TextRowTop): their edges stay put.
PinnedRows PinnedOf(const GraphicsView& view) {
  PinnedRows pinned(static_cast<std::size_t>(view.boardRows), false);
  for (int row = 0; row < BoardTextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      if (view.kinds[row * MaxTextColumns + column] != TextKind::Glyph) continue;
      for (int y = TextRowTop(view, row); y < TextRowEnd(view, row); ++y) pinned[y] = true;
      break;
    }
  }
  return pinned;
}

// Takes the phase that cuts the fewest lines of the board as it is now; a new phase or new
// pinned rows move rows' pixels, so the whole picture is worked out again.
void TakePhase(GraphicsView& view, const std::array<int, 2>& span) {
  if (view.fresh) {
    view.cuts.assign(GraphicsHeight + 1, 0);
    view.phase = 0;
  }
  CountCutLines(view.pixels.data(), view.cuts, span[0] - 3, std::min(span[1], BoardPixelRows) + 3);
  PinnedRows pinned = PinnedOf(view);
  const int phase = ChoosePhase(view.cuts, view.boardRows, BoardPixelRows, SymbolRows(view.symbols),
                                view.phase, pinned);
  if (phase == view.phase && pinned == view.pinned) return;
  view.phase = phase;
  view.pinned = std::move(pinned);
  view.fresh = true;
}

void ConvertChangedCells(GraphicsView& view, const ConsoleModel& model) {
  std::array<int, 2> span = FindChanges(view, model);
  if (span[0] >= span[1]) return;
  ClassifyChangedText(view, model);
  TakePhase(view, span);
  if (view.fresh) span = {0, GraphicsHeight};
  // Thinness looks three pixels on.
  MarkThinPixels(view.pixels.data(), view.thin, span[0] - 3, span[1] + 3);
  const bool blocksOnly = !view.look.utf8;
  for (int y = 0; y <= view.boardRows; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const PixelBox box = BoxOf(view, x, y);
      if (!view.fresh && !BoxChanged(view, box)) continue;
      SymbolCell& kept = view.cells[static_cast<std::size_t>(y) * view.width + x];
      SymbolCell cell = ConvertCell(view.pixels.data(), view.thin, box, view.symbols, blocksOnly);
      if (x > 0) FollowPen(cell, (&kept)[-1], view.symbols);
      // A symbol that looks as it did stays as it was sent, or the terminal is sent it again;
      // a blank follows the pen before it.
      if (view.fresh || cell.pattern == 0 || !LookAlike(cell, kept, view.symbols)) kept = cell;
    }
  }
  view.fresh = false;
}

void DrawSymbols(const GraphicsView& view, const TerminalLook& look, int top, int left) {
  for (int y = 0; y <= view.boardRows; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const SymbolCell& cell = view.cells[static_cast<std::size_t>(y) * view.width + x];
      PutGlyph(look, top + y, left + x, cell.glyph, view.colourOf[cell.foreground],
               view.colourOf[cell.background], A_NORMAL);
    }
  }
}

// Blanks the terminal cells wholly inside a blank text cell, where the symbols would show the
// edges of the glyphs and lines next to it. A blank keeps the foreground of the symbol it
// covers, which follows the cells before it (FollowPen), so that it needs no colour change.
void DrawBlank(const GraphicsView& view, const TerminalLook& look, int row, int column, int top,
               int left) {
  const int x0 = (column * view.width + MaxTextColumns - 1) / MaxTextColumns;
  const int x1 = (column + 1) * view.width / MaxTextColumns;
  for (int y = TextRowTop(view, row); y < TextRowEnd(view, row); ++y) {
    // Rows moved by a phase show pixels of the text row next to this one too: those stay.
    const PixelBox box = BoxOf(view, x0, y);
    if (view.phase != 0 &&
        (box.top < row * CellHeightPixels || box.bottom > (row + 1) * CellHeightPixels)) {
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const SymbolCell& under = view.cells[static_cast<std::size_t>(y) * view.width + x];
      PutGlyph(look, top + y, left + x, U' ', view.colourOf[under.foreground], view.colourOf[0],
               A_NORMAL);
    }
  }
}

// Writes text cell (row, column)'s glyph at terminal column `x` of its first row (none when `x`
// is outside), over blanks that cover its terminal cells from `x0` to `x1`.
void PutTextCell(const GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                 int row, int column, int x, int x0, int x1, int top, int left) {
  const Cell& cell = model.text.cells[row][column];
  const int foreground = view.colourOf[cell.attribute & 15];
  const int y0 = TextRowTop(view, row);
  for (int y = y0; y < TextRowEnd(view, row); ++y) {
    for (int xi = x0; xi < x1; ++xi) {
      const char32_t glyph = y == y0 && xi == x ? TerminalGlyph(cell.character, look.utf8) : U' ';
      PutGlyph(look, top + y, left + xi, glyph, foreground, view.colourOf[0], A_NORMAL);
    }
  }
}

// The text cells from `first` that form a run of text on the row: glyphs, and blanks between
// glyphs. Returns the column after the run's last glyph.
int TextRunEnd(const GraphicsView& view, int row, int first) {
  int end = first;
  for (int column = first; column < MaxTextColumns; ++column) {
    const TextKind kind = view.kinds[row * MaxTextColumns + column];
    if (kind == TextKind::Glyph) {
      end = column + 1;
    } else if (kind != TextKind::Blank) {
      break;
    }
  }
  return end;
}

// When the 80 columns do not map onto the terminal's evenly, cells take one or two terminal
// columns by turns, and a glyph at the start of each would scatter a word ("P re ss"); a run of
// text is written close together from its first cell instead.
void DrawTextRun(const GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                 int row, int first, int end, int top, int left) {
  for (int column = first; column < end; ++column) {
    PutTextCell(view, look, model, row, column, -1, TextColumnLeft(view, column),
                TextColumnLeft(view, column + 1), top, left);
  }
  const int x = TextColumnLeft(view, first);
  const int y = TextRowTop(view, row);
  for (int column = first; column < end; ++column) {
    const Cell& cell = model.text.cells[row][column];
    PutGlyph(look, top + y, left + x + column - first, TerminalGlyph(cell.character, look.utf8),
             view.colourOf[cell.attribute & 15], view.colourOf[0], A_NORMAL);
  }
}

void DrawTextOnTop(const GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                   int top, int left) {
  const bool evenCells = view.width % MaxTextColumns == 0;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      const TextKind kind = view.kinds[row * MaxTextColumns + column];
      if (kind == TextKind::Blank) {
        DrawBlank(view, look, row, column, top, left);
        continue;
      }
      if (kind != TextKind::Glyph) continue;
      if (!evenCells) {
        const int end = TextRunEnd(view, row, column);
        DrawTextRun(view, look, model, row, column, end, top, left);
        column = end - 1;
        continue;
      }
      const int x0 = TextColumnLeft(view, column);
      PutTextCell(view, look, model, row, column, x0, x0, TextColumnLeft(view, column + 1), top,
                  left);
    }
  }
}

}  // namespace

void GraphicsViewDeleter::operator()(GraphicsView* view) const { delete view; }

GraphicsViewPtr MakeGraphicsView(SymbolSet symbols) {
  GraphicsViewPtr view(new GraphicsView);
  view->symbols = symbols;
  return view;
}

void DrawGraphicsScreen(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                        int rows, int columns) {
  // The board's 640 x 336 pixels keep the shape of 80 x 24 text cells; the status row below.
  const int width = std::min(columns, (rows - 1) * MaxTextColumns / BoardTextRows);
  const int boardRows = width * BoardTextRows / MaxTextColumns;
  if (width != view.width || boardRows != view.boardRows || !SameLook(look, view.look)) {
    Reshape(view, look, width, boardRows);
  }
  TakePalette(view, model);
  ConvertChangedCells(view, model);
  const int top = (rows - boardRows - 1) / 2;
  const int left = (columns - width) / 2;
  DrawSymbols(view, look, top, left);
  DrawTextOnTop(view, look, model, top, left);
}
