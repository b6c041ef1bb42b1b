// Each card cell is one glyph of the font, its pixels in the card's two colours.
#include "console/window/key_card_view.h"

#include <algorithm>

#include "console/host/font.h"
#include "console/host/raster.h"

namespace {

// Draws a card of text over the middle of a finished frame, one font glyph to a character.
// DrawKeyCardOnFrame cuts the card to the screen and centres it, and DrawGlyph paints each cell in
// full, paper included, so nothing of the frame shows through.
constexpr std::uint8_t Ink[3] = {0x00, 0x00, 0x00};
constexpr std::uint8_t Paper[3] = {0xAA, 0xAA, 0xAA};

void DrawGlyph(std::uint8_t code, int x, int y, std::vector<std::uint8_t>& rgb) {
  const Glyph8x14& glyph = Font8x14[code];
  for (int row = 0; row < CellHeightPixels; ++row) {
    for (int column = 0; column < CellWidthPixels; ++column) {
      // The top bit is the leftmost pixel: 0x40 gives ink in column 1 only.
      const bool ink = ((glyph[row] << column) & 0x80) != 0;
      const std::uint8_t* colour = ink ? Ink : Paper;
      const auto at = (static_cast<std::size_t>(y + row) * FrameWidth + x + column) * 3;
      std::copy(colour, colour + 3, rgb.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
}

}  // namespace

void DrawKeyCardOnFrame(const std::vector<std::string>& rows, std::vector<std::uint8_t>& rgb) {
  if (rows.empty() || rgb.size() < static_cast<std::size_t>(FrameWidth) * FrameHeight * 3) return;
  // The first row's length serves for all, so later rows must be at least as long.
  const int columns = std::min<int>(static_cast<int>(rows.front().size()), FrameWidth / 8);
  const int height = std::min<int>(static_cast<int>(rows.size()), TextRows);
  // A card 40 columns wide starts at (640 - 320) / 2 = 160.
  const int left = (FrameWidth - columns * CellWidthPixels) / 2;
  const int top = (FrameHeight - height * CellHeightPixels) / 2;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Where char is signed, codes above 127 would otherwise be negative.
      const auto code = static_cast<std::uint8_t>(rows[row][column]);
      DrawGlyph(code, left + column * CellWidthPixels, top + row * CellHeightPixels, rgb);
    }
  }
}
