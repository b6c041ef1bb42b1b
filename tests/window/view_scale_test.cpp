// The window's scaling rules at the sizes that matter: the smallest sharp picture and just below
// it, bars on either side, high-density and 4K drawables, tall and tiny windows; and the first
// window on common desktops.
#include "console/window/view_scale.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
  int width;
  int height;
  PictureRect expected;
};

const PlaceCase Places[] = {
    {933, 700, {0, 0, 933, 700, true}},          // two device rows a frame row, no bars
    {932, 700, {0, 0, 932, 699, false}},         // one column short: smoothed instead
    {1000, 800, {33, 50, 933, 700, true}},       // bars all round
    {1920, 1080, {260, 15, 1400, 1050, true}},   // a full-HD desktop in fullscreen
    {3840, 2160, {520, 30, 2800, 2100, true}},   // 4K: six rows a frame row
    {1866, 2000, {233, 475, 1400, 1050, true}},  // tall: the width decides (1867 > 1866)
    {1867, 1400, {0, 0, 1867, 1400, true}},      // the drawable of a 2x high-density window
    {640, 480, {0, 0, 640, 480, false}},
    {800, 300, {200, 0, 400, 300, false}},  // wide and low
    {0, 0, {0, 0, 0, 0, false}},
};

TEST(PlacePicture, FollowsTheScalingRules) {
  for (const PlaceCase& c : Places) {
    const PictureRect got = PlacePicture(c.width, c.height);
    EXPECT_EQ(got.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(got.y, c.expected.y) << c.width << " x " << c.height;
    EXPECT_EQ(got.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(got.height, c.expected.height) << c.width << " x " << c.height;
    EXPECT_EQ(got.sharp, c.expected.sharp) << c.width << " x " << c.height;
  }
}

// Every sharp picture keeps 4:3 within one device pixel and never drops a frame column.
TEST(PlacePicture, SharpPicturesAreFourThirdsAndWiderThanTheFrame) {
  for (int height = 350; height <= 2400; height += 7) {
    for (int width = 400; width <= 4000; width += 53) {
      const PictureRect got = PlacePicture(width, height);
      if (!got.sharp) continue;
      ASSERT_EQ(got.height % 350, 0) << width << " x " << height;
      ASSERT_NEAR(got.width, got.height * 4.0 / 3.0, 0.5) << width << " x " << height;
      ASSERT_GT(got.width, 640) << width << " x " << height;
      ASSERT_LE(got.x + got.width, width);
      ASSERT_LE(got.y + got.height, height);
    }
  }
}

struct FirstCase {
  int desktopWidth;
  int desktopHeight;
  int width;
  int height;
};

const FirstCase Firsts[] = {
    {1920, 1080, 933, 700},    // 70%: 1344 x 756
    {2560, 1440, 933, 700},    // 1792 x 1008: three rows would need 1050
    {3840, 2160, 1867, 1400},  // 2688 x 1512
    {1366, 768, 716, 537},     // no sharp picture fits 956 x 537: the largest 4:3 window
    {1280, 1024, 896, 672},    // 896 wide is short of 933
};

TEST(FirstWindowSize, IsTheLargestSharpPictureWithin70PercentOfTheDesktop) {
  for (const FirstCase& c : Firsts) {
    const WindowSize got = FirstWindowSize(c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(got.width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
    EXPECT_EQ(got.height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
  }
}

}  // namespace
