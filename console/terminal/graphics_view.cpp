// Graphics through libchafa: the raster of the plane becomes a canvas of symbols with a
// foreground and background colour each. Text cells whose pixels still show their glyph are
// written as characters on top, since a glyph of 8 x 14 pixels does not survive the symbols.
#include "console/terminal/graphics_view.h"

#include <chafa.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "console/font.h"
#include "console/raster.h"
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
  std::unordered_map<int, int> terminalColourOf;  // packed 0xRRGGBB to the terminal's number
};

namespace {

void DropCanvas(GraphicsView& view) {
  if (view.canvas != nullptr) chafa_canvas_unref(view.canvas);
  view.canvas = nullptr;
}

void MakeCanvas(GraphicsView& view, const TerminalLook& look, int width, int height) {
  DropCanvas(view);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  const int tags = look.utf8
                       ? CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_BORDER
                       : CHAFA_SYMBOL_TAG_ASCII;
  chafa_symbol_map_add_by_tags(symbols,
                               static_cast<ChafaSymbolTags>(tags | CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(symbols, CHAFA_SYMBOL_TAG_WIDE);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, width, height);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  // Averaging keeps one-pixel lines visible (as a dimmer colour) where a median loses them.
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_AVERAGE);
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
      gint foreground = 0;
      gint background = 0;
      chafa_canvas_get_colors_at(view.canvas, x, y, &foreground, &background);
      PutGlyph(look, top + y, left + x, symbol == 0 ? U' ' : symbol,
               TerminalColourOfPacked(view, foreground & 0xFFFFFF),
               TerminalColourOfPacked(view, background & 0xFFFFFF), A_NORMAL);
    }
  }
}

// Whether the pixels of text cell (row, column) are its glyph in its attribute on attribute 0.
bool CellShowsGlyph(const ConsoleModel& model, int row, int column) {
  const Cell& cell = model.text.cells[row][column];
  const int attribute = AttributeForeground(cell.attribute);
  if (cell.character == ' ' || cell.character == 0 || cell.character == 255 || attribute == 0) {
    return false;
  }
  const Glyph8x14& glyph = Font8x14[cell.character];
  for (int y = 0; y < CellHeightPixels; ++y) {
    const std::uint8_t* pixels =
        &model.graphics.pixels[(row * CellHeightPixels + y) * GraphicsWidth + column * 8];
    for (int x = 0; x < CellWidthPixels; ++x) {
      const bool ink = (glyph[y] >> (7 - x) & 1) != 0;
      if ((pixels[x] & 15) != (ink ? attribute : 0)) return false;
    }
  }
  return true;
}

void DrawTextOnTop(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model, int top,
                   int left) {
  const int background = TerminalColourOfAttribute(view, model, 0);
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < MaxTextColumns; ++column) {
      if (!CellShowsGlyph(model, row, column)) continue;
      const Cell& cell = model.text.cells[row][column];
      const int foreground = TerminalColourOfAttribute(view, model, cell.attribute & 15);
      const int y0 = row * view.height / TextRows;
      const int y1 = (row + 1) * view.height / TextRows;
      const int x0 = column * view.width / MaxTextColumns;
      const int x1 = (column + 1) * view.width / MaxTextColumns;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const char32_t glyph =
              y == y0 && x == x0 ? TerminalGlyph(cell.character, look.utf8) : U' ';
          PutGlyph(look, top + y, left + x, glyph, foreground, background, A_NORMAL);
        }
      }
    }
  }
}

}  // namespace

void GraphicsViewDeleter::operator()(GraphicsView* view) const {
  DropCanvas(*view);
  delete view;
}

GraphicsViewPtr MakeGraphicsView() { return GraphicsViewPtr(new GraphicsView); }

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
  chafa_canvas_draw_all_pixels(view.canvas, CHAFA_PIXEL_RGB8, view.rgb.data(), FrameWidth,
                               FrameHeight, FrameWidth * 3);
  const int top = (rows - height) / 2;
  const int left = (columns - width) / 2;
  DrawSymbols(view, look, top, left);
  DrawTextOnTop(view, look, model, top, left);
}
