// The screen as a 640 x 350 RGB frame: graphics pixels through the palette, or the text cells
// drawn with the 8 x 14 font (40-column cells doubled sideways), colours through the palette.
#include "console/host/raster.h"

#include <cstring>

#include "console/host/font.h"

namespace {

// Turns the console model into a packed frame of three bytes a pixel. RasteriseScreen sizes the
// buffer and resolves the sixteen palette entries once, then passes both to the graphics or the
// text path. The writers index the buffer without checking or growing it, so they depend on that
// sizing coming first. Text goes cell by cell down to PutRgb, while graphics copies its pixels in
// storage order.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

std::array<Rgb, 16> PaletteColours(const GraphicsPlane& plane) {
  std::array<Rgb, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    PaletteColourRgb(plane.palette[i] & 63, colours[i].red, colours[i].green, colours[i].blue);
  }
  return colours;
}

void PutRgb(std::vector<std::uint8_t>& rgb, int x, int y, const Rgb& colour) {
  // Rows follow one another without padding: at width 640, x = 2 and y = 1 give (640 + 2) * 3 =
  // 1926.
  const std::size_t at = (static_cast<std::size_t>(y) * FrameWidth + x) * 3;
  rgb[at] = colour.red;
  rgb[at + 1] = colour.green;
  rgb[at + 2] = colour.blue;
}

void RasteriseGraphics(const ConsoleModel& model, const std::array<Rgb, 16>& colours,
                       std::vector<std::uint8_t>& rgb) {
  const std::array<Rgb, 16> table = colours;  // a local copy the stores below cannot alias
  std::uint8_t* out = rgb.data();
  for (const std::uint8_t attribute : model.graphics.pixels) {
    // Copying three bytes relies on Rgb being exactly red, green, blue with no padding. The mask
    // keeps the index inside the sixteen entries.
    std::memcpy(out, &table[attribute & 15], 3);
    out += 3;
  }
}

void RasteriseCell(const Cell& cell, int left, int top, int cellWidth, bool blinkOn,
                   const std::array<Rgb, 16>& colours, std::vector<std::uint8_t>& rgb) {
  const Glyph8x14& glyph = Font8x14[cell.character];
  // In the off phase a blinking cell is filled with its paper colour, so the glyph vanishes but
  // its background stays.
  const bool hidden = AttributeBlinks(cell.attribute) && !blinkOn;
  const Rgb& ink = colours[AttributeForeground(cell.attribute)];
  const Rgb& paper = colours[AttributeBackground(cell.attribute)];
  // At 40 columns a cell is 640 / 40 = 16 pixels wide, so the scale is 2 and pixels 4 and 5 both
  // test glyph bit 0x80 >> 2 = 0x20.
  const int scale = cellWidth / CellWidthPixels;
  for (int line = 0; line < CellHeightPixels; ++line) {
    for (int x = 0; x < cellWidth; ++x) {
      const bool set = !hidden && (glyph[line] & (0x80 >> (x / scale))) != 0;
      PutRgb(rgb, left + x, top + line, set ? ink : paper);
    }
  }
}

void RasteriseText(const ConsoleModel& model, bool blinkOn, const std::array<Rgb, 16>& colours,
                   std::vector<std::uint8_t>& rgb) {
  const int columns = model.text.columns;
  const int cellWidth = FrameWidth / columns;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      RasteriseCell(model.text.cells[row][column], column * cellWidth, row * CellHeightPixels,
                    cellWidth, blinkOn, colours, rgb);
    }
  }
}

}  // namespace

void RasteriseScreen(const ConsoleModel& model, bool blinkOn, std::vector<std::uint8_t>& rgb) {
  rgb.assign(static_cast<std::size_t>(FrameWidth) * FrameHeight * 3, 0);
  const std::array<Rgb, 16> colours = PaletteColours(model.graphics);
  if (model.mode == ScreenMode::Graphics) {
    RasteriseGraphics(model, colours, rgb);
  } else {
    RasteriseText(model, blinkOn, colours, rgb);
  }
}
