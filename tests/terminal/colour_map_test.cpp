// Colour matching: the text colours on 8-, 16- and 256-colour terminals, and graphics colours
// matched back to them.
#include "console/terminal/colour_map.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourMap, BasicTerminalsSwapBlueAndRed) {
  const int basic[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(TerminalTextColour(colour, 8), basic[colour % 8]) << colour;
    EXPECT_EQ(TerminalTextColour(colour, 16), basic[colour % 8] + (colour >= 8 ? 8 : 0)) << colour;
  }
}

TEST(ColourMap, TwoHundredFiftySixColoursShowTheClassicShades) {
  EXPECT_EQ(TerminalTextColour(0, 256), 16);    // black
  EXPECT_EQ(TerminalTextColour(6, 256), 130);   // brown, not dark yellow
  EXPECT_EQ(TerminalTextColour(15, 256), 231);  // white
  EXPECT_EQ(TerminalTextColour(1, 256), 19);    // blue (0, 0, 170) -> (0, 0, 175)
}

TEST(ColourMap, GraphicsColoursOfTheStandardPaletteFindTheirTextColour) {
  for (const int terminalColours : {8, 16, 256}) {
    for (int colour = 0; colour < (terminalColours == 8 ? 8 : 16); ++colour) {
      EXPECT_EQ(NearestTerminalColour(TextColourRgb(colour), terminalColours),
                TerminalTextColour(colour, terminalColours))
          << colour << " on " << terminalColours;
    }
  }
}

}  // namespace
