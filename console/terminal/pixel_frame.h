// The board's part of the graphics screen as a terminal picture gets it: pixel rows 0-335 as
// colour numbers 0-15 and the colours they stand for, and the bands of it that changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/host/model.h"
#include "console/terminal/colour_map.h"

// The status row (the last text row) stays text below the picture.
inline constexpr int PictureWidth = GraphicsWidth;
inline constexpr int PictureHeight = GraphicsHeight - CellHeightPixels;

struct PixelFrame {
  std::vector<std::uint8_t> colours;  // PictureWidth x PictureHeight, row by row, 0-15 each
  std::array<RgbColour, 16> palette{};
};

// A rectangle of a picture shown at some scale, in the shown pixels.
struct PixelBand {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

PixelFrame TakePixelFrame(const ConsoleModel& model);

bool SamePalette(const PixelFrame& one, const PixelFrame& other);

// The smallest rectangle holding every pixel where `before` and `after` differ, in the frames'
// own pixels; empty when none does.
PixelBand ChangedBand(const PixelFrame& before, const PixelFrame& after);

// `band` (the frame's own pixels) at `scale`, grown to whole cells of `cellWidth` x
// `cellHeight` shown pixels and kept within the shown picture.
PixelBand GrowToCells(PixelBand band, int scale, int cellWidth, int cellHeight);

// The colour number of shown pixel (x, y) at `scale`.
inline std::uint8_t ShownColour(const PixelFrame& frame, int scale, int x, int y) {
  return frame.colours[static_cast<std::size_t>(y / scale) * PictureWidth +
                       static_cast<std::size_t>(x / scale)];
}
