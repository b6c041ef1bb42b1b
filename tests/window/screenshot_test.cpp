// F12's files: a time-stamped name that never overwrites an earlier picture, and a PNG that
// reads back as written, appears only when complete and is never written through a link.
#include "console/window/screenshot.h"

#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The set stands in for the folder: ScreenshotName learns which names exist only through inUse.
// The first picture of a second has no number, and the count then starts at 2.
TEST(ScreenshotName, StampsTheTimeAndCountsOnWithinOneSecond) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 11 is December. Single digits such as
  // 9:05:07 must come out padded, as 090507.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 24;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  std::set<std::string> taken;
  auto inUse = [&taken](const std::string& name) { return taken.count(name) > 0; };
  EXPECT_EQ(ScreenshotName("gorvane", when, inUse), "gorvane-20261224-090507.png");
  taken.insert("gorvane-20261224-090507.png");
  EXPECT_EQ(ScreenshotName("gorvane", when, inUse), "gorvane-20261224-090507-2.png");
  taken.insert("gorvane-20261224-090507-2.png");
  EXPECT_EQ(ScreenshotName("gorvane", when, inUse), "gorvane-20261224-090507-3.png");
}

TEST(WriteRgbPng, WritesAPictureThatReadsBack) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("screenshot_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "shot.png").string();
  // 5 x 2 pixels of 3 bytes are 30 bytes, and the largest value, 29 * 8 = 232, still fits a byte.
  // All the values differ, so swapped rows, columns or channels would show.
  std::vector<std::uint8_t> rgb(3 * 5 * 2);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 8);
  std::string error;
  ASSERT_TRUE(WriteRgbPng(path, rgb, 5, 2, error)) << error;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
  image.format = PNG_FORMAT_RGB;
  EXPECT_EQ(image.width, 5u);
  EXPECT_EQ(image.height, 2u);
  std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr), 0);
  EXPECT_EQ(back, rgb);
  // The picture must be the one entry in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1)
      << "a partial file stayed behind";
  std::filesystem::remove_all(folder);
}

// A missing folder has to give false and a reason, and must not be created on the way.
TEST(WriteRgbPng, SaysWhyWhenTheFolderIsMissing) {
  std::string error;
  const std::vector<std::uint8_t> rgb(3, 0);
  EXPECT_FALSE(WriteRgbPng("/nonexistent-folder-for-tests/shot.png", rgb, 1, 1, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder-for-tests"));
}

// The current folder may be one that others can write: no name beside the picture that another
// user could plant as a link (here aimed at a decoy) is ever opened.
TEST(WriteRgbPng, NeverWritesThroughANamePlantedBesideThePicture) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("screenshot_link_" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left, since create_symlink fails
  // on a name that exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "elsewhere");
  const auto decoy = folder / "elsewhere" / "decoy";
  { std::ofstream(decoy) << "decoy"; }
  std::filesystem::create_symlink(decoy, folder / "shot.png.part");
  std::string error;
  const std::vector<std::uint8_t> rgb(3, 0);
  EXPECT_TRUE(WriteRgbPng((folder / "shot.png").string(), rgb, 1, 1, error)) << error;
  // Had anything been written through the link, the decoy's text would have changed.
  std::ifstream in(decoy);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "decoy");
  // symlink_status looks at the name itself. A plain status would follow a link and accept a
  // regular file behind it.
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "shot.png")));
  std::filesystem::remove_all(folder);
}

}  // namespace
