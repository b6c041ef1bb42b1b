// The sixel encoder against a small decoder of the format: the band's pixels come back exactly,
// in the palette's colours, and nothing outside the band is painted.
#include "console/terminal/sixel_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "tests/terminal/pixel_test_frames.h"

namespace {

// Encodes bands of a patterned frame, reads the sixel text back into a canvas of colour registers
// and compares it with the frame. The decoder keeps a pen position, made of a column and a strip
// of six rows, and a current colour, which the control characters move or change and the data
// characters paint with. It accepts only the header and the kinds of command expected here and
// leaves ok false at anything else, so the tests check ok before they trust the pixels.
constexpr int Unpainted = -1;

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // colour registers, Unpainted where nothing was drawn
  std::array<std::array<int, 3>, 16> registers{};
  bool ok = false;
};

// Leaves `at` on the first character that is no digit, and gives 0 without moving when there is no
// number there.
int ReadNumber(const std::string& data, std::size_t& at) {
  int number = 0;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) != 0) {
    number = number * 10 + (data[at++] - '0');
  }
  return number;
}

// Paints into a canvas of `width` x `height` from the top left corner.
Decoded DecodeSixel(const std::string& data, int width, int height) {
  Decoded out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, Unpainted);
  if (!data.starts_with("\033P0;1;0q") || !data.ends_with("\033\\")) return out;
  // The header checked above is eight bytes long; the loop ends before the two bytes of the
  // terminator.
  std::size_t at = 8;
  int x = 0;
  int strip = 0;
  int colour = 0;
  while (at < data.size() - 2) {
    const char c = data[at];
    if (c == '"') {
      ++at;
      for (int i = 0; i < 4; ++i) {
        ReadNumber(data, at);
        if (data[at] == ';') ++at;
      }
    } else if (c == '#') {
      ++at;
      colour = ReadNumber(data, at);
      if (data[at] == ';') {
        ++at;
        if (ReadNumber(data, at) != 2) return out;
        // After the 2, which means RGB in percent, `at` stands on a semicolon, and so it does
        // after the first two components: each turn steps over one before it reads.
        for (int i = 0; i < 3; ++i) {
          ++at;
          out.registers[static_cast<std::size_t>(colour)][static_cast<std::size_t>(i)] =
              ReadNumber(data, at);
        }
      }
    } else if (c == '$') {
      // Back to the left edge of the same strip, so that the next colour can be laid over the
      // pixels the last one left out.
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      ++strip;
      ++at;
    } else {
      int count = 1;
      if (c == '!') {
        ++at;
        count = ReadNumber(data, at);
      }
      // A data character is '?' plus six bits, the lowest bit for the top row: '~' is 63 and
      // paints all six rows, '?' paints none but still moves the pen on.
      const int bits = data[at++] - '?';
      if (bits < 0 || bits > 63) return out;
      for (int i = 0; i < count; ++i, ++x) {
        for (int row = 0; row < 6; ++row) {
          if ((bits >> row & 1) == 0) continue;
          const int y = strip * 6 + row;
          // Only set bits are checked, so blank columns may run past the edge, but a single
          // painted pixel there fails the decoding.
          if (x >= width || y >= height) return out;  // painted outside the canvas
          out.pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
      }
    }
  }
  out.ok = true;
  return out;
}

struct BandCase {
  int scale;
  PixelBand band;
};

TEST(SixelPicture, TheBandComesBackPixelForPixel) {
  const PixelFrame frame = PatternFrame(3);
  const BandCase cases[] = {
      {1, {0, 0, PictureWidth, PictureHeight}},
      {2, {0, 0, PictureWidth * 2, PictureHeight * 2}},
      {1, {54, 13, 100, 13}},  // a height that is no multiple of six
      {2, {18, 26, 36, 40}},
      {3, {9, 0, 20, 1}},
  };
  for (const BandCase& c : cases) {
    const std::string sixel = SixelPicture(frame, c.scale, c.band);
    // A canvas taller than the band: its last strip must leave the rows below alone.
    const Decoded decoded = DecodeSixel(sixel, c.band.width, c.band.height + 6);
    ASSERT_TRUE(decoded.ok) << c.band.x << "," << c.band.y;
    for (int y = 0; y < c.band.height + 6; ++y) {
      for (int x = 0; x < c.band.width; ++x) {
        const int wanted =
            y < c.band.height ? ShownColour(frame, c.scale, c.band.x + x, c.band.y + y) : Unpainted;
        ASSERT_EQ(decoded.pixels[static_cast<std::size_t>(y) * c.band.width + x], wanted)
            << "scale " << c.scale << " at " << x << "," << y;
      }
    }
  }
}

TEST(SixelPicture, RegistersHoldThePaletteInPercent) {
  const PixelFrame frame = PatternFrame(0);
  // Row 0 of the pattern alone steps through all sixteen colours, so each register is in use
  // within this band.
  const Decoded decoded =
      DecodeSixel(SixelPicture(frame, 1, {0, 0, PictureWidth, 12}), PictureWidth, 12);
  ASSERT_TRUE(decoded.ok);
  for (int colour = 0; colour < 16; ++colour) {
    const RgbColour& rgb = frame.palette[static_cast<std::size_t>(colour)];
    // Adding 127 before the division rounds to the nearest percent: 17 gives 1827 / 255 = 7, where
    // plain division would give 6.
    const std::array<int, 3> wanted = {(rgb.red * 100 + 127) / 255, (rgb.green * 100 + 127) / 255,
                                       (rgb.blue * 100 + 127) / 255};
    EXPECT_EQ(decoded.registers[static_cast<std::size_t>(colour)], wanted) << colour;
  }
}

TEST(SixelPicture, RunsAreFolded) {
  PixelFrame frame = PatternFrame(0);
  std::fill(frame.colours.begin(), frame.colours.end(), 5);
  const std::string sixel = SixelPicture(frame, 2, {0, 0, PictureWidth * 2, 12});
  // One colour fills the band, so a strip is a single run of 640 * 2 = 1280 full columns.
  EXPECT_NE(sixel.find("!1280~"), std::string::npos);
  EXPECT_LT(sixel.size(), 60U);
  EXPECT_TRUE(SixelPicture(frame, 1, {}).empty());
}

}  // namespace
