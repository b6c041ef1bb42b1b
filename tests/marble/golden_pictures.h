// Golden pictures of the graphics screen: tests/data/marble/NAME.png, as the headless host's PNG
// dump shows the screen, compared pixel for pixel with the screen now.
#pragma once

#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/headless/png_dump.h"
#include "console/host/raster.h"

// The pixels of a PNG as red, green and blue bytes; false when it is missing or not 640 x 350.
inline bool ReadPngPixels(const std::filesystem::path& path, std::vector<std::uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  if (image.width != FrameWidth || image.height != FrameHeight) {
    png_image_free(&image);
    return false;
  }
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

// On a mismatch writes NAME.actual.png beside the golden, names the first differing pixel and
// prints the command that accepts the new picture after a check by eye.
inline void ExpectGoldenPicture(const std::string& name) {
  const std::filesystem::path golden =
      std::filesystem::path(TEST_DATA_DIR) / "marble" / (name + ".png");
  const std::filesystem::path actualPath =
      std::filesystem::path(TEST_DATA_DIR) / "marble" / (name + ".actual.png");
  std::vector<std::uint8_t> screen;
  RasteriseScreen(Model(), true, screen);
  std::vector<std::uint8_t> expected;
  if (!ReadPngPixels(golden, expected)) {
    ADD_FAILURE() << "no readable golden picture " << golden;
  } else if (expected == screen) {
    std::filesystem::remove(actualPath);
    return;
  } else {
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < screen.size(); i += 3) {
      if (std::memcmp(&screen[i], &expected[i], 3) == 0) continue;
      if (differing++ == 0) first = i / 3;
    }
    ADD_FAILURE() << "picture " << name << ": " << differing << " pixels differ, the first at x "
                  << first % FrameWidth << ", y " << first / FrameWidth;
  }
  std::string error;
  EXPECT_TRUE(WritePngDump(Model(), actualPath.string(), error)) << error;
  ADD_FAILURE() << "Check " << actualPath << " by eye against the rules; to accept it:\n  cp '"
                << actualPath.string() << "' '" << golden.string() << "'";
}
