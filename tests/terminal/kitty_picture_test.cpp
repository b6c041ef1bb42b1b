// Kitty's pictures: base64, the PNG read back through libpng, chunks and the keys of each
// command.
#include "console/terminal/kitty_picture.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/terminal/pixel_test_frames.h"

namespace {

// Checks kitty output from the inside out: the base64 text, the PNG of a band, then the commands
// that carry both. The PNG is decoded and compared pixel by pixel with the frame, so its
// compression may change without breaking a test. The command tests split the output with Commands
// and check keys and chunk sizes, not the picture data itself.
TEST(KittyPicture, Base64OfTheStandardsExamples) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"},
                                                       {"\xff\xfe", "//4="}};
  for (const auto& [bytes, encoded] : cases) EXPECT_EQ(Base64(bytes), encoded) << bytes;
}

TEST(KittyPicture, ThePngHoldsTheBandInThePalettesColours) {
  const PixelFrame frame = PatternFrame(5);
  // x, y, width and height; the offset is not zero, so a PNG cut from the frame's corner would not
  // pass unnoticed.
  const PixelBand band{18, 40, 36, 20};
  std::string error;
  const std::string png = PalettePng(frame, 2, band, error);
  ASSERT_FALSE(png.empty()) << error;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, 36U);
  ASSERT_EQ(image.height, 20U);
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  for (int y = 0; y < band.height; ++y) {
    for (int x = 0; x < band.width; ++x) {
      const RgbColour& wanted = frame.palette[ShownColour(frame, 2, band.x + x, band.y + y)];
      // Three bytes a pixel with no row padding: x 0, y 1 starts at byte 108.
      const std::uint8_t* got = &rgb[(static_cast<std::size_t>(y) * band.width + x) * 3];
      ASSERT_EQ(got[0], wanted.red) << x << "," << y;
      ASSERT_EQ(got[1], wanted.green);
      ASSERT_EQ(got[2], wanted.blue);
    }
  }
}

// The commands of `bytes`: what lies between each ESC _ G and its ESC \.
std::vector<std::string> Commands(const std::string& bytes) {
  std::vector<std::string> commands;
  for (std::size_t at = bytes.find("\033_G"); at != std::string::npos;
       at = bytes.find("\033_G", at + 1)) {
    const std::size_t end = bytes.find("\033\\", at);
    commands.push_back(bytes.substr(at + 3, end - at - 3));
  }
  return commands;
}

TEST(KittyPicture, TheWholePictureReplacesImageOneInChunks) {
  std::string error;
  const std::vector<std::string> commands = Commands(KittyWholePicture(PatternFrame(2), 2, error));
  ASSERT_GE(commands.size(), 3U);  // the old image deleted, then at least two chunks
  // q=2 keeps the terminal from answering, as its replies would arrive among the typed keys.
  EXPECT_EQ(commands[0], "a=d,d=I,i=1,q=2");
  EXPECT_TRUE(commands[1].starts_with("a=T,f=100,i=1,p=1,q=2,C=1,m=1;"));
  for (std::size_t i = 1; i < commands.size(); ++i) {
    const std::string data = commands[i].substr(commands[i].find(';') + 1);
    EXPECT_LE(data.size(), 4096U);
    // Whole groups of four let each chunk be decoded by itself.
    EXPECT_EQ(data.size() % 4, 0U);
    const bool last = i + 1 == commands.size();
    EXPECT_NE(commands[i].find(last ? "m=0;" : "m=1;"), std::string::npos) << i;
    // Only the first chunk carries the full keys; the rest start at m, and m=0 closes the picture.
    if (i > 1) {
      EXPECT_TRUE(commands[i].starts_with(last ? "m=0;" : "m=1;")) << i;
    }
  }
}

TEST(KittyPicture, ABandIsWrittenOverFrameOneAtItsPlace) {
  std::string error;
  const std::vector<std::string> commands =
      Commands(KittyBandPicture(PatternFrame(2), 1, {27, 40, 18, 20}, error));
  // A band this small fits one chunk, and no delete comes first because it edits the image already
  // there.
  ASSERT_EQ(commands.size(), 1U);
  EXPECT_TRUE(commands[0].starts_with("a=f,r=1,i=1,f=100,q=2,X=1,x=27,y=40,m=0;")) << commands[0];
}

}  // namespace
