// Colour matching: the text colours on 8-, 16- and 256-colour terminals, and graphics colours
// matched back to them.
#include "console/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <array>

#include "console/host/model.h"

namespace {

// Pins the terminal numbers given for the sixteen text colours and for free RGB values. The later
// tests build on the earlier ones: the 256-colour codes are compared with the 16-colour ones, the
// nearest-colour search with TerminalTextColour, and the palette tests take their expected tables
// from TextColoursOf. A wrong basic code can therefore fail several tests at once, and the first
// failure from the top is the one to trace.
TEST(ColourMap, BasicTerminalsSwapBlueAndRed) {
  // Blue is bit 0 of a text colour but bit 2 of a terminal's, so 1 becomes 4 and 3 becomes 6,
  // while 0, 2, 5 and 7 stay as they are.
  const int basic[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(TerminalTextColour(colour, 8), basic[colour % 8]) << colour;
    // Colour 12 gives 1 on eight colours, where brightness is lost, and 9 on sixteen.
    EXPECT_EQ(TerminalTextColour(colour, 16), basic[colour % 8] + (colour >= 8 ? 8 : 0)) << colour;
  }
}

TEST(ColourMap, TwoHundredFiftySixColoursKeepTheBasicCodesButGiveBrownItsShade) {
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == 6) continue;
    EXPECT_EQ(TerminalTextColour(colour, 256), TerminalTextColour(colour, 16)) << colour;
  }
  EXPECT_EQ(TerminalTextColour(6, 256), 130);  // (175, 95, 0), not the basic dark yellow
  // Its cube steps are 5, 2 and 0, so the number is 16 + 36 * 5 + 6 * 2 = 208.
  const RgbColour orange{255, 128, 0};         // not a text colour: found in the cube
  EXPECT_EQ(NearestTerminalColour(orange, 256), 208);
  EXPECT_EQ(NearestTerminalColour(orange, 16), 3);  // brown is nearest of the basic ones
}

TEST(ColourMap, GraphicsColoursOfTheStandardPaletteFindTheirTextColour) {
  for (const int terminalColours : {8, 16, 256}) {
    // Eight colours give 1 and 9 the same number, so only the dark half is matched back.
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
  // Where only 0-7 are indexed, a plain 9 would be read as 0x000009, nearly black.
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
  // With red and green both zero the value would stay below 256, so green is raised to 1: 0x0000AA
  // becomes 0x0001AA.
  EXPECT_EQ(DirectColour({0, 0, 0}), 0x000100);
  EXPECT_EQ(DirectColour({0, 0, 170}), 0x0001AA);
  EXPECT_EQ(DirectColour({0, 0, 255}), 0x0001FF);
  EXPECT_EQ(DirectColour({255, 0, 0}), 0xFF0000);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 16, true), 0xFF0000);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 256, false), 196);
  EXPECT_EQ(TerminalColourOfRgb({255, 0, 0}, 16, false), 1);
}

struct TerminalKind {
  const char* name;
  int colours;
  bool direct;
};

constexpr TerminalKind Kinds[] = {
    {"16 colours", 16, false}, {"256 colours", 256, false}, {"direct colour", 16, true}};

std::array<int, 16> TextColoursOf(const TerminalKind& kind) {
  std::array<int, 16> colours{};
  for (int colour = 0; colour < 16; ++colour) {
    colours[colour] =
        kind.direct ? DirectTextColour(colour) : TerminalTextColour(colour, kind.colours);
  }
  return colours;
}

TEST(ColourMap, TheStandardPaletteLooksAsTheTextColoursDo) {
  for (const TerminalKind& kind : Kinds) {
    EXPECT_EQ(
        PaletteTerminalColours(StandardPalette(), TextColoursOf(kind), kind.colours, kind.direct),
        TextColoursOf(kind))
        << kind.name;
  }
}

struct PaletteCase {
  const char* name;
  int attribute;
  // Bits 4, 2 and 1 add 170 of red, green and blue, bits 32, 16 and 8 add 85: 36 is (255, 0, 0).
  int paletteColour;
  int textColour;  // the text colour it shows as, or -1
  int on16;        // otherwise its terminal colour on each kind
  int on256;
  int onDirect;
};

TEST(ColourMap, ARecolouredAttributeShowsItsNewColour) {
  const PaletteCase cases[] = {
      {"another text colour", 9, 4, 4, 0, 0, 0},
      {"the brown of the standard palette", 12, 20, 6, 0, 0, 0},
      {"a background to a bright text colour", 0, 63, 15, 0, 0, 0},
      {"pure red", 13, 36, -1, 1, 196, 0xFF0000},
      {"the dark yellow brown replaces", 10, 6, -1, 3, 142, 0xAAAA00},
      {"dark blue, as near black as blue; kept out of the indexed numbers", 11, 8, -1, 0, 17,
       0x000155},
  };
  for (const PaletteCase& c : cases) {
    // Each case starts from a fresh palette, so the other fifteen attributes must keep their
    // numbers.
    std::array<std::uint8_t, 16> palette = StandardPalette();
    palette[c.attribute] = static_cast<std::uint8_t>(c.paletteColour);
    for (const TerminalKind& kind : Kinds) {
      const std::array<int, 16> text = TextColoursOf(kind);
      std::array<int, 16> expected = text;
      // Direct is asked first because that kind also has 16 in its colours.
      const int own = kind.direct ? c.onDirect : kind.colours == 256 ? c.on256 : c.on16;
      expected[c.attribute] = c.textColour >= 0 ? text[c.textColour] : own;
      EXPECT_EQ(PaletteTerminalColours(palette, text, kind.colours, kind.direct), expected)
          << c.name << " on " << kind.name;
    }
  }
}
