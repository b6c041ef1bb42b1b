// Frames for the picture tests: every colour in stripes and dots, in a palette of its own.
#pragma once

#include "console/terminal/pixel_frame.h"

inline PixelFrame PatternFrame(int seed) {
  PixelFrame frame;
  frame.colours.resize(static_cast<std::size_t>(PictureWidth) * PictureHeight);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      frame.colours[static_cast<std::size_t>(y) * PictureWidth + x] =
          static_cast<std::uint8_t>((x / 3 + y * 7 + (x * y) % 5 + seed) % 16);
    }
  }
  for (int i = 0; i < 16; ++i) {
    frame.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 17),
                                                  static_cast<std::uint8_t>(255 - i * 17),
                                                  static_cast<std::uint8_t>(i % 4 * 85)};
  }
  return frame;
}
