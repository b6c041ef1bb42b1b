// Colours as a terminal can show them: the 16 text colours on 8-, 16- and 256-colour terminals,
// and any red-green-blue colour of the graphics screen as the nearest colour the terminal has.
#pragma once

#include <cstdint>

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// The colour of the standard palette that shows text colour 0-15.
RgbColour TextColourRgb(int colour);

// The terminal's colour number for text colour 0-15. On 8-colour terminals the bright half
// folds onto the dim colours (the caller adds bold).
int TerminalTextColour(int colour, int terminalColours);

// The terminal's colour number nearest to `rgb` among the 16 (or 8) basic colours taken as the
// classic ones, and on 256-colour terminals also the 6 x 6 x 6 cube and the grey ramp (which
// gives brown its own shade).
int NearestTerminalColour(RgbColour rgb, int terminalColours);
