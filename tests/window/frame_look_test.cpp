// The frame as the window shows it: the cursor's scan lines on the 14-row cell, drawn in the
// colour of the character under it and only in its on phase, never on the graphics screen; and
// the moments at which the picture changes by itself.
#include "console/window/frame_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "console/host/raster.h"

namespace {

struct RowsCase {
  int firstLine;
  int lastLine;
  int top;
  int bottom;  // < top: no cursor
};

const RowsCase Shapes[] = {
    {6, 7, 11, 13},                   // the usual underline
    {5, 7, 9, 13},                    // the games' taller one
    {0, 7, 0, 13},                    // a full block
    {0, 0, 0, 1},                     // the top scan line alone
    {7, 7, 12, 13}, {6, 31, 11, 13},  // lines past the cell stop at its bottom
    {8, 9, 0, -1},                    // starts below the cell
    {7, 5, 0, -1},                    // first after last
};

TEST(CursorRows, MapTheEightScanLinesOntoTheFourteenPixelRows) {
  for (const RowsCase& c : Shapes) {
    const CursorRows got = CursorRowsOf(c.firstLine, c.lastLine);
    if (c.bottom < c.top) {
      EXPECT_LT(got.bottom, got.top) << c.firstLine << "-" << c.lastLine;
    } else {
      EXPECT_EQ(got.top, c.top) << c.firstLine << "-" << c.lastLine;
      EXPECT_EQ(got.bottom, c.bottom) << c.firstLine << "-" << c.lastLine;
    }
  }
}

ConsoleModel FortyColumns() {
  ConsoleModel model;
  model.graphics.palette = StandardPalette();
  model.text.columns = 40;
  for (auto& row : model.text.cells) {
    for (Cell& cell : row) cell = {'.', MakeAttribute(7, 1)};
  }
  model.text.cells[2][4] = {'A', MakeAttribute(14, 1)};  // row 3, column 5: yellow on blue
  model.cursor = {3, 5, false, true, 6, 7};
  return model;
}

// The pixels of `with` that differ from `without`, as (x, y) pairs.
std::vector<std::pair<int, int>> Changed(const std::vector<std::uint8_t>& with,
                                         const std::vector<std::uint8_t>& without) {
  std::vector<std::pair<int, int>> changed;
  for (int y = 0; y < FrameHeight; ++y) {
    for (int x = 0; x < FrameWidth; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * FrameWidth + x) * 3;
      if (with[at] != without[at] || with[at + 1] != without[at + 1] ||
          with[at + 2] != without[at + 2]) {
        changed.emplace_back(x, y);
      }
    }
  }
  return changed;
}

TEST(ComposeFrame, DrawsTheCursorOverItsCellInTheCharactersColour) {
  const ConsoleModel model = FortyColumns();
  std::vector<std::uint8_t> raster;
  RasteriseScreen(model, true, raster);
  FrameRasters rasters;
  RasteriseLooks(model, TimedLooksOf(model), rasters);
  std::vector<std::uint8_t> shown;
  ComposeFrame(model, rasters, {true, true}, shown);
  const auto changed = Changed(shown, raster);
  // Column 5 of 40 is x 64-79; row 3 is y 28-41, its scan lines 6-7 are y 39-41.
  for (const auto& [x, y] : changed) {
    EXPECT_TRUE(x >= 64 && x <= 79 && y >= 39 && y <= 41) << x << "," << y;
    const std::size_t at = (static_cast<std::size_t>(y) * FrameWidth + x) * 3;
    EXPECT_EQ(shown[at], 255);  // yellow: 255, 255, 85
    EXPECT_EQ(shown[at + 1], 255);
    EXPECT_EQ(shown[at + 2], 85);
  }
  // The glyph's own ink is yellow too, so some of the 16 x 3 pixels may already be set.
  EXPECT_GT(changed.size(), 30u);
  std::vector<std::uint8_t> off;
  ComposeFrame(model, rasters, {true, false}, off);
  EXPECT_TRUE(Changed(off, raster).empty()) << "the cursor shows in its off phase";
}

TEST(ComposeCell, TurnsTheCursorOfAComposedFrameAsAWholeComposeWould) {
  const ConsoleModel model = FortyColumns();
  FrameRasters rasters;
  RasteriseLooks(model, TimedLooksOf(model), rasters);
  const FrameCell cell = TextCursorCell(model);
  EXPECT_EQ(cell, (FrameCell{64, 28, 79, 41}));  // column 5 of 40, row 3
  for (const bool cursorOn : {false, true}) {
    std::vector<std::uint8_t> frame;
    ComposeFrame(model, rasters, {true, !cursorOn}, frame);
    ComposeCell(model, rasters, {true, cursorOn}, cell, frame);
    std::vector<std::uint8_t> whole;
    ComposeFrame(model, rasters, {true, cursorOn}, whole);
    EXPECT_TRUE(Changed(frame, whole).empty()) << "cursor " << (cursorOn ? "on" : "off");
  }
  ConsoleModel hidden = model;
  hidden.cursor.visible = false;
  EXPECT_LT(TextCursorCell(hidden).right, TextCursorCell(hidden).left);
}

TEST(ComposeFrame, ShowsNoCursorWhenHiddenOrOnTheGraphicsScreen) {
  ConsoleModel hidden = FortyColumns();
  hidden.cursor.visible = false;
  ConsoleModel graphics = FortyColumns();
  graphics.mode = ScreenMode::Graphics;
  for (const ConsoleModel* model : {&hidden, &graphics}) {
    std::vector<std::uint8_t> raster;
    RasteriseScreen(*model, true, raster);
    FrameRasters rasters;
    RasteriseLooks(*model, TimedLooksOf(*model), rasters);
    std::vector<std::uint8_t> shown;
    ComposeFrame(*model, rasters, {true, true}, shown);
    EXPECT_EQ(shown, raster);
    EXPECT_FALSE(TimedLooksOf(*model).textCursor);
  }
}

TEST(ComposeFrame, TakesTheRasterOfTheBlinkPhaseShown) {
  ConsoleModel model = FortyColumns();
  model.cursor.visible = false;
  model.text.cells[0][0] = {'B', MakeAttribute(15 + 16, 1)};  // blinking white on blue
  FrameRasters rasters;
  RasteriseLooks(model, TimedLooksOf(model), rasters);
  for (const bool blinkOn : {true, false}) {
    std::vector<std::uint8_t> expected;
    RasteriseScreen(model, blinkOn, expected);
    std::vector<std::uint8_t> shown;
    ComposeFrame(model, rasters, {blinkOn, true}, shown);
    EXPECT_EQ(shown, expected) << (blinkOn ? "blink on" : "blink off");
  }
  EXPECT_NE(rasters.blinkOn, rasters.blinkOff);
}

TEST(TimedLooks, OnlyABlinkingCellOrAVisibleCursorChangeThePictureByThemselves) {
  ConsoleModel still = FortyColumns();
  still.cursor.visible = false;
  EXPECT_TRUE(std::isinf(NextLookChangeAfter(TimedLooksOf(still), 1.0)));
  for (double t = 0; t < 2; t += 0.01) {
    EXPECT_EQ(ShownPhasesAt(TimedLooksOf(still), t), (LookPhases{true, true})) << t;
  }

  ConsoleModel blinking = still;
  blinking.text.cells[24][39].attribute = MakeAttribute(28, 0);
  const TimedLooks blinks = TimedLooksOf(blinking);
  EXPECT_TRUE(blinks.blinkingCells);
  EXPECT_NEAR(NextLookChangeAfter(blinks, 0.01), BlinkHalfPeriod_s, 1e-9);
  EXPECT_FALSE(ShownPhasesAt(blinks, BlinkHalfPeriod_s * 1.5).blinkOn);
  EXPECT_TRUE(ShownPhasesAt(blinks, BlinkHalfPeriod_s * 1.5).cursorOn);

  // A blinking cell beyond the 40 columns shown is not on the screen.
  ConsoleModel offScreen = still;
  offScreen.text.cells[0][60].attribute = MakeAttribute(28, 0);
  EXPECT_FALSE(TimedLooksOf(offScreen).blinkingCells);

  const TimedLooks cursor = TimedLooksOf(FortyColumns());
  EXPECT_TRUE(cursor.textCursor);
  EXPECT_NEAR(NextLookChangeAfter(cursor, 0.01), CursorHalfPeriod_s, 1e-9);
  EXPECT_FALSE(ShownPhasesAt(cursor, CursorHalfPeriod_s * 1.5).cursorOn);
  EXPECT_TRUE(ShownPhasesAt(cursor, CursorHalfPeriod_s * 2.5).cursorOn);
}

}  // namespace
