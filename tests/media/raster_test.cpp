// The screen as a picture: graphics pixels and text cells through the palette, 40-column cells
// doubled sideways, blinking, and the PNG dump read back.
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/headless/png_dump.h"
#include "console/host/font.h"
#include "console/host/raster.h"
#include "tests/support/headless_console.h"

namespace {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

Rgb PixelOf(const std::vector<std::uint8_t>& rgb, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * FrameWidth + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

std::vector<std::uint8_t> Frame(bool blinkOn = true) {
  std::vector<std::uint8_t> rgb;
  RasteriseScreen(Model(), blinkOn, rgb);
  return rgb;
}

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Blue{0, 0, 170};
constexpr Rgb Yellow{255, 255, 85};     // colour 62
constexpr Rgb LightGreen{85, 255, 85};  // colour 58
constexpr Rgb AzureBlue{0, 85, 255};    // colour 25

TEST(Raster, GraphicsPixelsShowThroughThePalette) {
  HeadlessConsole console;
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  ASSERT_EQ(PlotPixel(10, 20, 9), Status::Ok);
  ASSERT_EQ(PlotPixel(11, 20, 14), Status::Ok);
  ASSERT_EQ(SetPalette(9, 58), Status::Ok);
  const auto rgb = Frame();
  ASSERT_EQ(rgb.size(), 640u * 350 * 3);
  EXPECT_EQ(PixelOf(rgb, 10, 20), LightGreen);
  EXPECT_EQ(PixelOf(rgb, 11, 20), Yellow);
  EXPECT_EQ(PixelOf(rgb, 12, 20), Black);
}

TEST(Raster, FortyColumnCellsAreSixteenPixelsWide) {
  HeadlessConsole console;
  ASSERT_EQ(SetTextWidth(40), Status::Ok);
  ASSERT_EQ(SetColour(14, 1), Status::Ok);
  ASSERT_EQ(PrintText("\xDB"
                      "A"),
            Status::Ok);
  const auto rgb = Frame();
  // The block fills x 0-15 of rows 0-13; the next cell starts at x 16.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(PixelOf(rgb, x, 13), Yellow) << x;
  // Row 3 of the letter A is 0x10: font column 3, so x 16 + 6 and 16 + 7 are set, their
  // neighbours show the blue background.
  EXPECT_EQ(PixelOf(rgb, 16 + 5, 3), Blue);
  EXPECT_EQ(PixelOf(rgb, 16 + 6, 3), Yellow);
  EXPECT_EQ(PixelOf(rgb, 16 + 7, 3), Yellow);
  EXPECT_EQ(PixelOf(rgb, 16 + 8, 3), Blue);
  EXPECT_EQ(PixelOf(rgb, 32, 3), Black);  // an untouched cell: blank in 7 on 0
}

TEST(Raster, EightyColumnCellsFollowTheFont) {
  HeadlessConsole console;
  ASSERT_EQ(MoveCursor(25, 80), Status::Ok);
  ASSERT_EQ(SetColour(15), Status::Ok);
  ASSERT_EQ(PrintText("\xDB"), Status::Ok);
  const auto rgb = Frame();
  EXPECT_EQ(PixelOf(rgb, 632, 336), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelOf(rgb, 639, 349), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelOf(rgb, 631, 349), Black);
}

TEST(Raster, BlinkingTextHidesInTheOffPhase) {
  HeadlessConsole console;
  ASSERT_EQ(SetColour(28, 0), Status::Ok);  // blinking light red
  ASSERT_EQ(PrintText("\xDB"), Status::Ok);
  EXPECT_EQ(PixelOf(Frame(true), 0, 0), (Rgb{255, 85, 85}));
  EXPECT_EQ(PixelOf(Frame(false), 0, 0), Black);
}

TEST(Raster, TextColoursGoThroughThePaletteToo) {
  HeadlessConsole console;
  ASSERT_EQ(SetPalette(1, 25), Status::Ok);
  ASSERT_EQ(SetColour(7, 1), Status::Ok);
  ASSERT_EQ(PrintText(" "), Status::Ok);
  EXPECT_EQ(PixelOf(Frame(), 0, 0), AzureBlue);
}

TEST(Font, HasTheCodePage437GlyphsWhere865Differs) {
  // Cent, yen and the right guillemet replace 865's o-slash, O-slash and currency sign.
  const Glyph8x14 cent = {0x00, 0x00, 0x18, 0x18, 0x7C, 0xC6, 0xC0,
                          0xC0, 0xC6, 0x7C, 0x18, 0x18, 0x00, 0x00};
  const Glyph8x14 guillemet = {0x00, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x6C,
                               0x36, 0x6C, 0xD8, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Font8x14[0x9B], cent);
  EXPECT_EQ(Font8x14[0xAF], guillemet);
  EXPECT_EQ(Font8x14[0x9D][3], 0x66);  // the yen's two arms
  EXPECT_EQ(Font8x14[0x9D][7], 0x7E);  // and its bars
  const Glyph8x14 fullBlock = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Font8x14[219], fullBlock);
  EXPECT_EQ(Font8x14[' '], Glyph8x14{});
}

// Reads a PNG back with libpng into RGB bytes; false when it cannot.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

// The board's look: a frame, rings with openings, a filled ball, and labels in text cells.
void DrawSampleScreen() {
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  ASSERT_EQ(SetPalette(9, 58), Status::Ok);
  ASSERT_EQ(SetPalette(12, 36), Status::Ok);
  ASSERT_EQ(DrawBox(0, 0, 639, 335, 12), Status::Ok);
  ASSERT_EQ(DrawBox(3, 2, 637, 333, 12), Status::Ok);
  ASSERT_EQ(FloodFill(117, 1, 12, 12), Status::Ok);
  ASSERT_EQ(FloodFill(5, 5, 1, 12), Status::Ok);
  for (int column = 1; column <= 3; ++column) {
    const int x = column * 56 + 12;
    ASSERT_EQ(DrawCircle(x, 52, 34, 9 + column), Status::Ok);
    ASSERT_EQ(FloodFill(x, 52, 0, 9 + column), Status::Ok);
    ASSERT_EQ(DrawCircle(x, 52, 33, 9 + column), Status::Ok);
    ASSERT_EQ(DrawCircle(x, 52, 34, 0, 4.2123895, 5.2123895), Status::Ok);
    ASSERT_EQ(DrawCircle(x, 52, 33, 0, 4.2123895, 5.2123895), Status::Ok);
  }
  ASSERT_EQ(DrawCircle(68, 52, 14, 7), Status::Ok);
  ASSERT_EQ(FloodFill(68, 52, 2, 7), Status::Ok);
  ASSERT_EQ(DrawCircle(68, 52, 9, 9), Status::Ok);
  ASSERT_EQ(FloodFill(68, 52, 9, 9), Status::Ok);
  ASSERT_EQ(SetColour(15, 0), Status::Ok);
  ASSERT_EQ(MoveCursor(25, 1), Status::Ok);
  ASSERT_EQ(PrintText(" Pelloran, select:  <#> for column \x9B\x9D\xAF\xDB"), Status::Ok);
}

TEST(PngDump, WritesTheFrameThatTheRasterGives) {
  HeadlessConsole console;
  DrawSampleScreen();
  const std::string path = (std::filesystem::temp_directory_path() / "media_test_screen.png");
  std::string error;
  ASSERT_TRUE(WritePngDump(Model(), path, error)) << error;
  int width = 0, height = 0;
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(ReadPng(path, width, height, read));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 350);
  EXPECT_TRUE(read == Frame());
  EXPECT_EQ(PixelOf(read, 1, 1), (Rgb{255, 0, 0}));  // the frame band, colour 36
  EXPECT_EQ(PixelOf(read, 68, 52), LightGreen);      // the ball's centre
  std::filesystem::remove(path);
}

TEST(PngDump, ReportsAPathThatCannotBeWritten) {
  HeadlessConsole console;
  std::string error;
  EXPECT_FALSE(WritePngDump(Model(), "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
