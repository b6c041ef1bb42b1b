// The changed band of two frames, its growth to whole cells, and the picture's place.
#include "console/terminal/pixel_frame.h"

#include <gtest/gtest.h>

#include "console/terminal/pixel_view.h"
#include "tests/terminal/pixel_test_frames.h"

namespace {

void Paint(PixelFrame& frame, int x, int y) {
  std::uint8_t& colour = frame.colours[static_cast<std::size_t>(y) * PictureWidth + x];
  colour = static_cast<std::uint8_t>((colour + 1) % 16);
}

TEST(PixelFrame, TheChangedBandHoldsEveryChangedPixel) {
  const PixelFrame before = PatternFrame(1);
  EXPECT_TRUE(ChangedBand(before, before).Empty());
  PixelFrame after = before;
  Paint(after, 100, 200);
  Paint(after, 30, 250);
  Paint(after, 639, 335);
  const PixelBand band = ChangedBand(before, after);
  EXPECT_EQ(band.x, 30);
  EXPECT_EQ(band.y, 200);
  EXPECT_EQ(band.width, 610);
  EXPECT_EQ(band.height, 136);
}

TEST(PixelFrame, BandsGrowToWholeCellsWithinThePicture) {
  struct Case {
    PixelBand band;
    int scale, cellWidth, cellHeight;
    PixelBand grown;
  };
  const Case cases[] = {
      {{10, 20, 5, 5}, 1, 6, 13, {6, 13, 12, 13}},
      {{10, 20, 5, 5}, 2, 9, 20, {18, 40, 18, 20}},
      {{630, 330, 10, 6}, 1, 9, 20, {630, 320, 10, 16}},  // the picture's edge, not the cell's
      {{0, 0, 640, 336}, 2, 7, 15, {0, 0, 1280, 672}},
  };
  for (const Case& c : cases) {
    const PixelBand grown = GrowToCells(c.band, c.scale, c.cellWidth, c.cellHeight);
    EXPECT_EQ(grown.x, c.grown.x);
    EXPECT_EQ(grown.y, c.grown.y);
    EXPECT_EQ(grown.width, c.grown.width);
    EXPECT_EQ(grown.height, c.grown.height);
  }
}

TEST(PictureLayout, TheLargestWholeScaleThatLeavesTheStatusRow) {
  struct Case {
    int cellWidth, cellHeight, largestWidth, largestHeight, rows, columns;
    int scale, top, left, pictureRows, pictureColumns;
  };
  const Case cases[] = {
      // xterm -ti vt340, 6 x 13 cells: 1000 x 1000 at most keeps it at 1x.
      {6, 13, 1000, 1000, 60, 250, 1, 16, 71, 26, 107},
      {6, 13, 0, 0, 60, 250, 2, 3, 18, 52, 214},
      // kitty, 9 x 20: 2x wants 142 columns and 34 rows and one for the status row.
      {9, 20, 0, 0, 35, 143, 2, 0, 0, 34, 143},
      {9, 20, 0, 0, 34, 143, 1, 8, 35, 17, 72},
      // No room even at 1x, or no cell size: no picture.
      {9, 20, 0, 0, 17, 80, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 60, 200, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PictureLayout layout =
        FitPicture(c.cellWidth, c.cellHeight, c.largestWidth, c.largestHeight, c.rows, c.columns);
    EXPECT_EQ(layout.scale, c.scale) << c.rows << "x" << c.columns;
    if (c.scale == 0) continue;
    EXPECT_EQ(layout.top, c.top) << c.rows << "x" << c.columns;
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.rows, c.pictureRows);
    EXPECT_EQ(layout.columns, c.pictureColumns);
    EXPECT_LE(layout.top + layout.rows, c.rows - 1);  // the status row is below, on the screen
  }
}

}  // namespace
