// Graphics through libchafa: the raster of the plane becomes a canvas of symbols with a
// foreground and background colour each. Lines a pixel or two wide are thickened first, or a
// cell of 8 x 14 pixels averages them away. Text cells whose pixels still show their glyph are
// written as characters on top, since a glyph of 8 x 14 pixels does not survive the symbols.
#include "console/terminal/graphics_view.h"

#include <chafa.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "console/host/font.h"
#include "console/host/raster.h"
#include "console/terminal/cell_glyphs.h"
#include "console/terminal/colour_map.h"

struct GraphicsView {
  ChafaCanvas* canvas = nullptr;
  int width = 0;  // canvas size in cells
  int height = 0;
  bool utf8 = true;
  int colours = 0;
  bool direct = false;
  std::vector<std::uint8_t> rgb;
  std::vector<std::uint8_t> spread;               // ThickenLines' half-way picture
  std::unordered_map<int, int> terminalColourOf;  // packed 0xRRGGBB to the terminal's number
};

namespace {

void DropCanvas(GraphicsView& view) {
  if (view.canvas != nullptr) chafa_canvas_unref(view.canvas);
  view.canvas = nullptr;
}

ChafaCanvasMode CanvasModeFor(int colours) {
  if (colours >= 256) return CHAFA_CANVAS_MODE_INDEXED_240;
  if (colours >= 16) return CHAFA_CANVAS_MODE_INDEXED_16;
  return CHAFA_CANVAS_MODE_INDEXED_8;
}

void MakeCanvas(GraphicsView& view, const TerminalLook& look, int width, int height) {
  DropCanvas(view);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  // Blocks and sextants read best on thickened lines (box-drawing symbols draw them thinner
  // than the cell's share of the picture and dim them).
  const int tags =
      look.utf8 ? CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SEXTANT : CHAFA_SYMBOL_TAG_ASCII;
  chafa_symbol_map_add_by_tags(symbols,
                               static_cast<ChafaSymbolTags>(tags | CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(symbols, CHAFA_SYMBOL_TAG_WIDE);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, width, height);
  // Symbols and colours chosen together from the colours the terminal has: on 256-colour
  // terminals the cube and the grey ramp, whose shades do not depend on the terminal's theme.
  chafa_canvas_config_set_canvas_mode(config, CanvasModeFor(look.colours));
  // Averaging keeps one-pixel lines visible (as a dimmer colour) where a median loses them.
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_AVERAGE);
  // Small canvases need chafa's full search to keep the board's ring gaps (twice the time of
  // its default, about 8 ms a frame at 80 x 25); larger ones keep them at the default.
  chafa_canvas_config_set_work_factor(config, width < 120 ? 1.0f : 0.5f);
  chafa_canvas_config_set_symbol_map(config, symbols);
  view.canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  view.width = width;
  view.height = height;
  view.utf8 = look.utf8;
  view.colours = look.colours;
  view.direct = look.direct;
  view.terminalColourOf.clear();
}

int Brightness(const std::uint8_t* pixel) { return 30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]; }

// Each pixel of `to` becomes the brightest of itself and its two neighbours in `from` along its
// row or along its column.
void SpreadBrightest(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to,
                     bool alongRows) {
  to = from;
  for (int y = 0; y < FrameHeight; ++y) {
    for (int x = 0; x < FrameWidth; ++x) {
      const std::uint8_t* best = &from[(y * FrameWidth + x) * 3];
      for (const int d : {-1, 1}) {
        const int nx = alongRows ? x + d : x;
        const int ny = alongRows ? y : y + d;
        // Within the pixel's own text cell: a blank cell beside a line stays blank.
        if (nx < 0 || nx >= FrameWidth || ny < 0 || ny >= FrameHeight ||
            nx / CellWidthPixels != x / CellWidthPixels ||
            ny / CellHeightPixels != y / CellHeightPixels) {
          continue;
        }
        const std::uint8_t* other = &from[(ny * FrameWidth + nx) * 3];
        if (Brightness(other) > Brightness(best)) best = other;
      }
      std::copy(best, best + 3, &to[(y * FrameWidth + x) * 3]);
    }
  }
}

// Widens every bright line by a pixel on each side, so that the ring outlines and arcs of a
// board keep their colour and their gaps in cells many pixels wide.
void ThickenLines(GraphicsView& view) {
  SpreadBrightest(view.rgb, view.spread, true);
  SpreadBrightest(view.spread, view.rgb, false);
}

int TerminalColourOfPacked(GraphicsView& view, int packed) {
  const auto found = view.terminalColourOf.find(packed);
  if (found != view.terminalColourOf.end()) return found->second;
  const RgbColour rgb{static_cast<std::uint8_t>(packed >> 16 & 255),
                      static_cast<std::uint8_t>(packed >> 8 & 255),
                      static_cast<std::uint8_t>(packed & 255)};
  const int colour = TerminalColourOfRgb(rgb, view.colours, view.direct);
  view.terminalColourOf.emplace(packed, colour);
  return colour;
}

int TerminalColourOfAttribute(GraphicsView& view, const ConsoleModel& model, int attribute) {
  RgbColour rgb;
  PaletteColourRgb(model.graphics.palette[attribute & 15] & 63, rgb.red, rgb.green, rgb.blue);
  return TerminalColourOfPacked(view, rgb.red << 16 | rgb.green << 8 | rgb.blue);
}

void DrawSymbols(GraphicsView& view, const TerminalLook& look, int top, int left) {
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const gunichar symbol = chafa_canvas_get_char_at(view.canvas, x, y);
      // In the indexed modes the raw colours are the terminal's own colour numbers.
      gint foreground = 0;
      gint background = 0;
      chafa_canvas_get_raw_colors_at(view.canvas, x, y, &foreground, &background);
      PutGlyph(look, top + y, left + x, symbol == 0 ? U' ' : symbol, std::max(foreground, 0),
               std::max(background, 0), A_NORMAL);
    }
  }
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

// Blanks the terminal cells wholly inside a blank text cell, where the symbols would show the
// edges of the glyphs and lines next to it.
void DrawBlank(const GraphicsView& view, const TerminalLook& look, int background, int row,
               int column, int top, int left) {
  const int y0 = (row * view.height + TextRows - 1) / TextRows;
  const int y1 = (row + 1) * view.height / TextRows;
  const int x0 = (column * view.width + MaxTextColumns - 1) / MaxTextColumns;
  const int x1 = (column + 1) * view.width / MaxTextColumns;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x)
      PutGlyph(look, top + y, left + x, U' ', background, background, A_NORMAL);
  }
}

// Writes text cell (row, column)'s glyph at terminal column `x` of its first row (none when `x`
// is outside), over blanks that cover its terminal cells from `x0` to `x1`.
void PutTextCell(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                 int background, int row, int column, int x, int x0, int x1, int top, int left) {
  const Cell& cell = model.text.cells[row][column];
  const int foreground = TerminalColourOfAttribute(view, model, cell.attribute & 15);
  const int y0 = row * view.height / TextRows;
  const int y1 = (row + 1) * view.height / TextRows;
  for (int y = y0; y < y1; ++y) {
    for (int xi = x0; xi < x1; ++xi) {
      const char32_t glyph = y == y0 && xi == x ? TerminalGlyph(cell.character, look.utf8) : U' ';
      PutGlyph(look, top + y, left + xi, glyph, foreground, background, A_NORMAL);
    }
  }
}

// The text cells from `first` that form a run of text on the row: glyphs, and blanks between
// glyphs. Returns the column after the run's last glyph.
int TextRunEnd(const ConsoleModel& model, int row, int first) {
  int end = first;
  for (int column = first; column < MaxTextColumns; ++column) {
    if (CellShowsGlyph(model, row, column)) {
      end = column + 1;
    } else if (!CellIsBlank(model, row, column)) {
      break;
    }
  }
  return end;
}

// When the 80 columns do not map onto the terminal's evenly, cells take one or two terminal
// columns by turns, and a glyph at the start of each would scatter a word ("P re ss"); a run of
// text is written close together from its first cell instead.
void DrawTextRun(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                 int background, int row, int first, int end, int top, int left) {
  for (int column = first; column < end; ++column) {
    const int x0 = column * view.width / MaxTextColumns;
    const int x1 = (column + 1) * view.width / MaxTextColumns;
    PutTextCell(view, look, model, background, row, column, -1, x0, x1, top, left);
  }
  const int x = first * view.width / MaxTextColumns;
  const int y = row * view.height / TextRows;
  for (int column = first; column < end; ++column) {
    const Cell& cell = model.text.cells[row][column];
    const int foreground = TerminalColourOfAttribute(view, model, cell.attribute & 15);
    PutGlyph(look, top + y, left + x + column - first, TerminalGlyph(cell.character, look.utf8),
             foreground, background, A_NORMAL);
  }
}

void DrawTextOnTop(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model, int top,
                   int left) {
  const int background = TerminalColourOfAttribute(view, model, 0);
  const bool evenCells = view.width % MaxTextColumns == 0;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      if (CellIsBlank(model, row, column)) {
        DrawBlank(view, look, background, row, column, top, left);
        continue;
      }
      if (!CellShowsGlyph(model, row, column)) continue;
      if (!evenCells) {
        const int end = TextRunEnd(model, row, column);
        DrawTextRun(view, look, model, background, row, column, end, top, left);
        column = end - 1;
        continue;
      }
      const int x0 = column * view.width / MaxTextColumns;
      const int x1 = (column + 1) * view.width / MaxTextColumns;
      PutTextCell(view, look, model, background, row, column, x0, x0, x1, top, left);
    }
  }
}

}  // namespace

void GraphicsViewDeleter::operator()(GraphicsView* view) const {
  DropCanvas(*view);
  delete view;
}

GraphicsViewPtr MakeGraphicsView() {
  // chafa would start worker threads for each frame (some 28 a board); a frame of 2,000 cells is
  // cheaper converted on the calling thread, and the symbols do not depend on the split.
  chafa_set_n_threads(1);
  return GraphicsViewPtr(new GraphicsView);
}

void DrawGraphicsScreen(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                        int rows, int columns) {
  // Keep the 80 x 25 shape of the screen's text cells.
  const int width = std::min(columns, rows * MaxTextColumns / TextRows);
  const int height = width * TextRows / MaxTextColumns;
  if (view.canvas == nullptr || width != view.width || height != view.height ||
      look.utf8 != view.utf8 || look.colours != view.colours || look.direct != view.direct) {
    MakeCanvas(view, look, width, height);
  }
  view.rgb.resize(static_cast<std::size_t>(FrameWidth) * FrameHeight * 3);
  RasteriseScreen(model, true, view.rgb);
  ThickenLines(view);
  chafa_canvas_draw_all_pixels(view.canvas, CHAFA_PIXEL_RGB8, view.rgb.data(), FrameWidth,
                               FrameHeight, FrameWidth * 3);
  const int top = (rows - height) / 2;
  const int left = (columns - width) / 2;
  DrawSymbols(view, look, top, left);
  DrawTextOnTop(view, look, model, top, left);
}
