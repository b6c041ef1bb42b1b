// Colours as a terminal can show them: the 16 text colours on 8-, 16-, 256- and direct-colour
// terminals, and any red-green-blue colour as the nearest colour the terminal has, or as itself
// where the terminal takes colours as red-green-blue values.
#pragma once

#include <array>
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

// A direct-colour terminal's number for `rgb`.
int DirectColour(RgbColour rgb);

// The text colour 0-15 on a direct-colour terminal: the first eight as its own basic colours,
// the bright ones by value, since its numbers 8-15 are values next to black.
int DirectTextColour(int colour);

// `rgb` on a terminal of `terminalColours` colours, or on a direct-colour one.
int TerminalColourOfRgb(RgbColour rgb, int terminalColours, bool direct);

// The terminal colours showing attributes 0-15 under `palette` (64-colour numbers): a colour of
// the standard palette shows as that text colour does (`textColours`, as the terminal shows the
// sixteen), any other as itself on a direct-colour terminal or as the nearest the terminal has.
std::array<int, 16> PaletteTerminalColours(const std::array<std::uint8_t, 16>& palette,
                                           const std::array<int, 16>& textColours,
                                           int terminalColours, bool direct);
