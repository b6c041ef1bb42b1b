// The screen as a picture: the 640 x 350 frame in the palette's colours, the text modes drawn
// with the 8 x 14 font (a 40-column cell is 16 pixels wide). Shared by the PNG dumps and the
// front-ends.
#pragma once

#include <cstdint>
#include <vector>

#include "console/host/model.h"

inline constexpr int FrameWidth = GraphicsWidth;
inline constexpr int FrameHeight = GraphicsHeight;

// Fills `rgb` with FrameWidth x FrameHeight pixels, three bytes each (red, green, blue), row by
// row. `blinkOn` chooses the phase of blinking text (true: blinking characters visible).
void RasteriseScreen(const ConsoleModel& model, bool blinkOn, std::vector<std::uint8_t>& rgb);
