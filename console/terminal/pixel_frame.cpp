// Frames and their differences for the terminal's pictures.
#include "console/terminal/pixel_frame.h"

#include <algorithm>

// Copies the picture's rows out of the model and finds what changed between two such copies.
// ChangedBand compares colour numbers only, so a caller has to check SamePalette as well. Its
// result is in frame pixels; GrowToCells turns that into shown pixels on cell borders, ready for
// the picture encoders.
PixelFrame TakePixelFrame(const ConsoleModel& model) {
  PixelFrame frame;
  frame.colours.resize(static_cast<std::size_t>(PictureWidth) * PictureHeight);
  for (std::size_t i = 0; i < frame.colours.size(); ++i) {
    frame.colours[i] = model.graphics.pixels[i] & 15;
  }
  for (std::size_t i = 0; i < frame.palette.size(); ++i) {
    RgbColour& rgb = frame.palette[i];
    PaletteColourRgb(model.graphics.palette[i] & 63, rgb.red, rgb.green, rgb.blue);
  }
  return frame;
}

bool SamePalette(const PixelFrame& one, const PixelFrame& other) {
  return std::equal(one.palette.begin(), one.palette.end(), other.palette.begin(),
                    [](const RgbColour& a, const RgbColour& b) {
                      return a.red == b.red && a.green == b.green && a.blue == b.blue;
                    });
}

PixelBand ChangedBand(const PixelFrame& before, const PixelFrame& after) {
  int left = PictureWidth;
  int right = -1;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < PictureHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * PictureWidth;
    const auto first = std::mismatch(before.colours.begin() + static_cast<long>(row),
                                     before.colours.begin() + static_cast<long>(row + PictureWidth),
                                     after.colours.begin() + static_cast<long>(row));
    // The row is equal throughout; skipping it also guarantees that the backward scan below meets
    // a difference before it runs off the row's start.
    if (first.first == before.colours.begin() + static_cast<long>(row + PictureWidth)) continue;
    int last = PictureWidth - 1;
    while (before.colours[row + last] == after.colours[row + last]) --last;
    left = std::min(
        left, static_cast<int>(first.first - before.colours.begin() - static_cast<long>(row)));
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

PixelBand GrowToCells(PixelBand band, int scale, int cellWidth, int cellHeight) {
  const int shownWidth = PictureWidth * scale;
  const int shownHeight = PictureHeight * scale;
  // Left and top round down to a cell edge, right and bottom round up. With x 10, width 5, scale 2
  // and cells 9 wide, pixels 20 to 30 grow to 18 to 36.
  const int left = band.x * scale / cellWidth * cellWidth;
  const int top = band.y * scale / cellHeight * cellHeight;
  const int right = (band.x + band.width) * scale;
  const int bottom = (band.y + band.height) * scale;
  // The last cell may be only partly covered: 640 pixels in 9-pixel cells would round up to 648,
  // past the picture's edge.
  const int grownRight = std::min(shownWidth, (right + cellWidth - 1) / cellWidth * cellWidth);
  const int grownBottom =
      std::min(shownHeight, (bottom + cellHeight - 1) / cellHeight * cellHeight);
  return {left, top, grownRight - left, grownBottom - top};
}
