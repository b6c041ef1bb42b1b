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

TEST(ColourMap, TwoHundredFiftySixColoursKeepTheBasicCodesButGiveBrownItsShade) {
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == 6) continue;
    EXPECT_EQ(TerminalTextColour(colour, 256), TerminalTextColour(colour, 16)) << colour;
  }
  EXPECT_EQ(TerminalTextColour(6, 256), 130);  // (175, 95, 0), not the basic dark yellow
  const RgbColour orange{255, 128, 0};         // not a text colour: found in the cube
  EXPECT_EQ(NearestTerminalColour(orange, 256), 208);
  EXPECT_EQ(NearestTerminalColour(orange, 16), 3);  // brown is nearest of the basic ones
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

struct DirectCase {
  const char* name;
  int textColour;
  int expected;
};

// A direct-colour terminal reads numbers 0-7 (xterm-direct) or more (its 16- and 256-colour
// variants) as indexed colours and the rest as 0xRRGGBB.
TEST(ColourMap, DirectColourTerminalsTakeBrightColoursByValue) {
  const DirectCase cases[] = {
      {"black", 0, 0},
      {"blue", 1, 4},
      {"brown", 6, 3},
      {"white", 7, 7},
      {"dark grey", 8, 0x555555},
      {"bright blue", 9, 0x5555FF},
      {"yellow", 14, 0xFFFF55},
      {"bright white", 15, 0xFFFFFF},
  };
  for (const DirectCase& c : cases) EXPECT_EQ(DirectTextColour(c.textColour), c.expected) << c.name;
}

TEST(ColourMap, DirectColoursNeverFallAmongTheIndexedOnes) {
  EXPECT_EQ(DirectColour({0, 0, 0}), 0x000100);
  EXPECT_EQ(DirectColour({0, 0, 170}), 0x0001AA);
  EXPECT_EQ(DirectColour({0, 0, 255}), 0x0001FF);
  EXPECT_EQ(DirectColour({255, 0, 0}), 0xFF0000);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 16, true), 0xFF0000);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 256, false), 196);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 16, false), 1);
}
