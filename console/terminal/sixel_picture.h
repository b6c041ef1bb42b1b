// A band of the board as sixel graphics: each colour register set once from the palette, each
// six-pixel strip as runs of one colour at a time.
#pragma once

#include <string>

#include "console/terminal/pixel_frame.h"

// The sixel data (DCS ... ST) of `band` of `frame` shown at `scale`, to be drawn with its top
// left corner at the cursor. Only the band's own pixels are painted: the rest of its last strip
// is left as it is on the screen.
std::string SixelPicture(const PixelFrame& frame, int scale, PixelBand band);
