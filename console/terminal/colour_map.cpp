// Colour matching by squared distance in red, green and blue; direct colours as packed values.
#include "console/terminal/colour_map.h"

#include <algorithm>
#include <array>

#include "console/host/model.h"

namespace {

// Text colour (blue, green, cyan, red order) to the terminal's basic colour (red, green,
// yellow, blue order); the swap is its own inverse.
constexpr std::array<int, 8> BasicOfText = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(RgbColour a, RgbColour b) {
  const int dr = a.red - b.red;
  const int dg = a.green - b.green;
  const int db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

RgbColour XtermColourRgb(int index) {
  if (index >= 232) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(CubeLevels[cube / 36]),
          static_cast<std::uint8_t>(CubeLevels[cube / 6 % 6]),
          static_cast<std::uint8_t>(CubeLevels[cube % 6])};
}

// On 256-colour terminals the basic sixteen come first (their codes are shorter), taken as the
// classic colours; basic 3 is left out, since terminals show it as dark yellow, not brown.
RgbColour CandidateRgb(int index) {
  if (index < 16) return TextColourRgb(BasicOfText[index % 8] + (index >= 8 ? 8 : 0));
  return XtermColourRgb(index);
}

int NearestXterm(RgbColour rgb) {
  int best = 0;
  for (int index = 1; index < 256; ++index) {
    if (index == 3) continue;
    if (Distance(CandidateRgb(index), rgb) < Distance(CandidateRgb(best), rgb)) best = index;
  }
  return best;
}

int NearestBasic(RgbColour rgb, int count) {
  int best = 0;
  for (int index = 1; index < count; ++index) {
    if (Distance(CandidateRgb(index), rgb) < Distance(CandidateRgb(best), rgb)) best = index;
  }
  return best;
}

}  // namespace

RgbColour TextColourRgb(int colour) {
  RgbColour rgb;
  PaletteColourRgb(StandardPalette()[colour & 15], rgb.red, rgb.green, rgb.blue);
  return rgb;
}

int TerminalTextColour(int colour, int terminalColours) {
  colour &= 15;
  if (terminalColours >= 256) return NearestXterm(TextColourRgb(colour));
  const int basic = BasicOfText[colour & 7];
  return terminalColours >= 16 && colour >= 8 ? basic + 8 : basic;
}

int NearestTerminalColour(RgbColour rgb, int terminalColours) {
  if (terminalColours >= 256) return NearestXterm(rgb);
  return NearestBasic(rgb, terminalColours >= 16 ? 16 : 8);
}

int DirectColour(RgbColour rgb) {
  const int packed = rgb.red << 16 | rgb.green << 8 | rgb.blue;
  // The smallest numbers name the entry's indexed colours (8, 16 or 256 of them, by entry); a
  // trace of green keeps a dark blue out of them.
  return packed < 256 ? packed | 0x100 : packed;
}

int DirectTextColour(int colour) {
  colour &= 15;
  if (colour < 8) return BasicOfText[colour];
  return DirectColour(TextColourRgb(colour));
}

int TerminalColourOfRgb(RgbColour rgb, int terminalColours, bool direct) {
  return direct ? DirectColour(rgb) : NearestTerminalColour(rgb, terminalColours);
}

std::array<int, 16> PaletteTerminalColours(const std::array<std::uint8_t, 16>& palette,
                                           const std::array<int, 16>& textColours,
                                           int terminalColours, bool direct) {
  const std::array<std::uint8_t, 16> standard = StandardPalette();
  std::array<int, 16> colours{};
  for (std::size_t attribute = 0; attribute < palette.size(); ++attribute) {
    const int colour = palette[attribute] & 63;
    const auto* found = std::find(standard.begin(), standard.end(), colour);
    if (found != standard.end()) {
      colours[attribute] = textColours[found - standard.begin()];
      continue;
    }
    RgbColour rgb;
    PaletteColourRgb(colour, rgb.red, rgb.green, rgb.blue);
    colours[attribute] = TerminalColourOfRgb(rgb, terminalColours, direct);
  }
  return colours;
}
