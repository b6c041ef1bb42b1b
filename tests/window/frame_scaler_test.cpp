// The CPU scaling of the frame: a changed region redrawn alone gives the same pixels as the whole
// picture drawn afresh, at sharp, uneven and shrunk sizes; a sharp picture repeats each frame row
// k times and shows every frame column; and only the bands of text rows that changed are found.
#include "console/window/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "console/host/raster.h"
#include "console/window/view_scale.h"

namespace {

// The seed fixes the content, so a failing run can be repeated. Each channel takes one of four
// levels, 0, 85, 170 or 255, packed as three bytes per pixel, row after row.
std::vector<std::uint8_t> RandomFrame(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(FrameWidth) * FrameHeight * 3);
  for (std::uint8_t& value : rgb) value = static_cast<std::uint8_t>(random() % 4 * 85);
  return rgb;
}

// A device picture in memory, with target pointing into pixels. Members are initialised in
// declaration order, so pixels must stay above target; a copied Canvas would still draw into the
// first one's pixels. The filler's top byte is not zero, so an undrawn pixel cannot equal an
// expected colour, whose top byte is zero.
struct Canvas {
  Canvas(int width, int height)
      : pixels(static_cast<std::size_t>(width) * height, 0xDEADBEEF),
        target{reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, width, height} {}
  std::vector<std::uint32_t> pixels;
  DevicePixels target;
};

// Region bounds are inclusive, hence the - 1 on both.
void DrawWhole(const std::vector<std::uint8_t>& rgb, const PictureRect& picture, Canvas& canvas) {
  DrawFrameRegion(rgb, {0, 0, FrameWidth - 1, FrameHeight - 1}, picture, canvas.target);
}

// 700 and 1050 are two and three times the frame's 350 rows; 800 and 600 are no whole multiple,
// and 320 x 240 is smaller than the frame both ways.
const int Sizes[][2] = {{933, 700}, {1400, 1050}, {1000, 800}, {800, 600}, {467, 350}, {320, 240}};

TEST(DrawFrameRegion, ARedrawnRegionMatchesAWholeRedraw) {
  // Two opposite corner pixels, one text cell, a region that starts and ends inside text rows, and
  // the whole last text row.
  const FrameRegion changes[] = {
      {0, 0, 0, 0}, {639, 349, 639, 349}, {64, 28, 79, 41}, {5, 100, 300, 113}, {0, 336, 639, 349}};
  for (const auto& size : Sizes) {
    const PictureRect picture = PlacePicture(size[0], size[1]);
    std::vector<std::uint8_t> frame = RandomFrame(1);
    // Lives through all the changes of one size, so a pixel left stale by one redraw still shows
    // in later comparisons.
    Canvas partial(size[0], size[1]);
    DrawWhole(frame, picture, partial);
    for (const FrameRegion& change : changes) {
      std::mt19937 random(change.left + change.top);
      for (int y = change.top; y <= change.bottom; ++y) {
        for (int x = change.left; x <= change.right; ++x) {
          for (int c = 0; c < 3; ++c) {
            frame[(static_cast<std::size_t>(y) * FrameWidth + x) * 3 + c] =
                static_cast<std::uint8_t>(random());
          }
        }
      }
      // Device pixels that mix colours from both sides of the region's edge must be redrawn too,
      // or they differ from the whole redraw below.
      DrawFrameRegion(frame, change, picture, partial.target);
      Canvas whole(size[0], size[1]);
      DrawWhole(frame, picture, whole);
      ASSERT_EQ(partial.pixels, whole.pixels)
          << size[0] << " x " << size[1] << ", region at " << change.left << "," << change.top;
    }
  }
}

TEST(DrawFrameRegion, ASharpPictureRepeatsRowsAndShowsEveryColumn) {
  const std::vector<std::uint8_t> frame = RandomFrame(2);
  for (const auto& size : {std::pair{933, 700}, std::pair{1400, 1050}}) {
    const PictureRect picture = PlacePicture(size.first, size.second);
    ASSERT_TRUE(picture.sharp);
    Canvas canvas(size.first, size.second);
    DrawWhole(frame, picture, canvas);
    // Device rows per frame row: 700 / 350 = 2. With 2, device row 5 is compared with row 5 / 2 *
    // 2 = 4, the first of its group.
    const int rows = picture.height / FrameHeight;
    for (int y = 0; y < picture.height; ++y) {
      const std::uint32_t* row = &canvas.pixels[static_cast<std::size_t>(y) * size.first];
      const std::uint32_t* first =
          &canvas.pixels[static_cast<std::size_t>(y / rows * rows) * size.first];
      ASSERT_TRUE(std::equal(row, row + size.first, first)) << "device row " << y;
    }
    // Walking along a device row meets the frame's columns in order, each at least once.
    for (int frameRow = 0; frameRow < FrameHeight; frameRow += 49) {
      const std::uint32_t* row =
          &canvas.pixels[static_cast<std::size_t>(frameRow * rows) * size.first];
      int column = 0;
      for (int x = 0; x < picture.width && column < FrameWidth; ++x) {
        const std::uint8_t* want =
            &frame[(static_cast<std::size_t>(frameRow) * FrameWidth + column) * 3];
        // Red, green and blue from the high byte down: 255, 85, 0 becomes 0xFF5500.
        const std::uint32_t pixel = (want[0] << 16) | (want[1] << 8) | want[2];
        // Only an exact match moves on to the next column, so repeated or blended device pixels
        // are passed over.
        if (row[x] == pixel) ++column;
      }
      EXPECT_EQ(column, FrameWidth) << size.first << " x " << size.second << ", row " << frameRow;
    }
  }
}

TEST(ChangedRegions, FindTheChangedBandsOnly) {
  const std::vector<std::uint8_t> before = RandomFrame(3);
  EXPECT_TRUE(ChangedRegions(before, before).empty());
  std::vector<std::uint8_t> after = before;
  // Flipping the lowest bit is the smallest change a byte can have. This one and the next fall in
  // one band, y 28 to 41, and must merge into one region spanning x 70 to 90.
  after[(static_cast<std::size_t>(30) * FrameWidth + 70) * 3] ^= 1;  // row band 3 (y 28-41)
  after[(static_cast<std::size_t>(41) * FrameWidth + 90) * 3 + 2] ^= 1;
  after[(static_cast<std::size_t>(349) * FrameWidth + 0) * 3 + 1] ^= 1;  // the last band
  const std::vector<FrameRegion> regions = ChangedRegions(before, after);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0].left, 70);
  EXPECT_EQ(regions[0].right, 90);
  EXPECT_EQ(regions[0].top, 28);
  EXPECT_EQ(regions[0].bottom, 41);
  EXPECT_EQ(regions[1].left, 0);
  EXPECT_EQ(regions[1].right, 0);
  EXPECT_EQ(regions[1].top, 336);
  EXPECT_EQ(regions[1].bottom, 349);
  // With no earlier frame to compare, the whole frame comes back as a single region.
  const std::vector<FrameRegion> fresh = ChangedRegions({}, after);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].right, FrameWidth - 1);
  EXPECT_EQ(fresh[0].bottom, FrameHeight - 1);
}

}  // namespace
