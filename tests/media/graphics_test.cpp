// The graphics plane: screen modes and palette, ellipse outlines and arcs, flood fill, boxes,
// pixels, image copies, text cells in pixels, and clipping at the screen's edges.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "console/private/runtime.h"
#include "tests/support/headless_console.h"

namespace {

int PixelAt(int x, int y) { return Model().graphics.pixels[y * GraphicsWidth + x]; }

int CountPixels(int attribute) {
  int count = 0;
  for (const std::uint8_t pixel : Model().graphics.pixels) count += pixel == attribute ? 1 : 0;
  return count;
}

struct Bounds {
  int left = GraphicsWidth, top = GraphicsHeight, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Bounds BoundsOf(int attribute) {
  Bounds b;
  for (int y = 0; y < GraphicsHeight; ++y) {
    for (int x = 0; x < GraphicsWidth; ++x) {
      if (PixelAt(x, y) != attribute) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

struct GraphicsScreen : testing::Test {
  void SetUp() override {
    SetErrorTrap(true);
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  }
  HeadlessConsole console;
};

struct CircleSize {
  double radius;
  int width;
  int height;
};

class CircleExtent : public GraphicsScreen, public testing::WithParamInterface<CircleSize> {};

TEST_P(CircleExtent, IsAnEllipseSquashedByTheAspect) {
  const CircleSize& c = GetParam();
  ASSERT_EQ(DrawCircle(300, 170, c.radius, 9), Status::Ok);
  const Bounds b = BoundsOf(9);
  EXPECT_EQ(b.Width(), c.width);
  EXPECT_EQ(b.Height(), c.height);
  EXPECT_EQ(b.left + b.right, 600);  // centred
  EXPECT_EQ(b.top + b.bottom, 340);
}

// Vertical radius r x 187 / 256: 14 gives 10.2 (21 rows), 34 gives 24.8 (51), 9 gives 6.6 (15).
INSTANTIATE_TEST_SUITE_P(Radii, CircleExtent,
                         testing::Values(CircleSize{14, 29, 21}, CircleSize{34, 69, 51},
                                         CircleSize{33, 67, 49}, CircleSize{9, 19, 15},
                                         CircleSize{1, 3, 3}, CircleSize{0, 1, 1},
                                         CircleSize{0.6, 3, 1}));

TEST_F(GraphicsScreen, CircleOutlineIsClosedAgainstAFill) {
  for (const double radius : {34.0, 33.0, 14.0, 9.0, 150.0}) {
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(DrawCircle(320, 175, radius, 12), Status::Ok);
    ASSERT_EQ(FloodFill(320, 175, 3, 12), Status::Ok);
    EXPECT_EQ(PixelAt(0, 0), 0) << "radius " << radius;
    EXPECT_EQ(PixelAt(320, 175), 3) << "radius " << radius;
  }
}

TEST_F(GraphicsScreen, ArcThroughZeroCoversOnlyTheRightSide) {
  ASSERT_EQ(DrawCircle(300, 170, 34, 14, 5.78, 0.5), Status::Ok);
  const Bounds b = BoundsOf(14);
  EXPECT_EQ(b.right, 334);      // the point at angle 0 is drawn
  EXPECT_GT(b.left, 300 + 28);  // cos 0.5 x 34 is 29.8
  EXPECT_GE(b.top, 170 - 12);   // sin 0.5 x 24.8 is 11.9
  EXPECT_LE(b.bottom, 170 + 12);
  EXPECT_EQ(PixelAt(334, 170), 14);
}

TEST_F(GraphicsScreen, ArcRunsCounterClockwiseFromStartToEnd) {
  // From pi/2 to pi: the upper left quarter only.
  ASSERT_EQ(DrawCircle(300, 170, 34, 14, std::numbers::pi / 2, std::numbers::pi), Status::Ok);
  const Bounds b = BoundsOf(14);
  EXPECT_EQ(b.left, 266);
  EXPECT_EQ(b.right, 300);
  EXPECT_EQ(b.top, 145);
  EXPECT_EQ(b.bottom, 170);
}

TEST_F(GraphicsScreen, BlackArcCutsARingOpening) {
  // A ring opening upwards: the gap spans about 16 pixels each side of the top.
  ASSERT_EQ(DrawCircle(300, 170, 34, 10), Status::Ok);
  ASSERT_EQ(DrawCircle(300, 170, 34, 0, std::numbers::pi / 2 - 0.5, std::numbers::pi / 2 + 0.5),
            Status::Ok);
  EXPECT_EQ(PixelAt(300, 145), 0);   // top
  EXPECT_EQ(PixelAt(300, 195), 10);  // bottom
  EXPECT_EQ(PixelAt(334, 170), 10);  // right
  // Above the centre the outline keeps clear of the 1-radian gap (34 x sin 0.5 = 16.3 pixels
  // each side) and resumes just beyond it.
  int besideGap = 0;
  for (int y = 140; y < 170; ++y) {
    for (int x = 260; x <= 340; ++x) {
      if (PixelAt(x, y) != 10) continue;
      EXPECT_GE(std::abs(x - 300), 16) << x << "," << y;
      besideGap += std::abs(x - 300) <= 20 ? 1 : 0;
    }
  }
  EXPECT_GT(besideGap, 0);
}

// The outline point (dx, dy up) of an ellipse of radii rx, ry belongs to the arc when its angle
// on the ellipse's own parameter lies from the start to the end, counter-clockwise.
bool OnArcByAngle(int dx, int dyUp, int rx, int ry, double start, double end) {
  double angle = std::atan2(static_cast<double>(dyUp) * std::max(rx, 1),
                            static_cast<double>(dx) * std::max(ry, 1));
  if (angle < 0) angle += 2 * std::numbers::pi;
  if (start <= end) return angle >= start && angle <= end;
  return angle >= start || angle <= end;
}

struct ArcCase {
  double radius;
  double start;
  double end;
};

TEST_F(GraphicsScreen, ArcHoldsExactlyTheOutlinePointsWhoseAngleIsBetweenItsEnds) {
  const double pi = std::numbers::pi;
  // Ends on the axes, at 2 pi, on the direction of an outline point itself, just beside an
  // axis, and the ring openings (in single precision, as the game gives them).
  const double onPoint = std::atan2(3.0 * 34, 20.0 * 25);
  const ArcCase cases[] = {
      {34, 0, pi / 2},
      {34, pi / 2, pi},
      {34, pi, 2 * pi},
      {34, 0, 2 * pi},
      {34, 3 * pi / 2, 0},
      {34, 2 * pi, pi},
      {34, onPoint, pi},
      {34, 0.1, onPoint},
      {34, 1e-7, pi - 1e-7},
      {14, 1.0707965f, 2.0707965f},
      {14, 5.7831860f, 0.5f},
      {9, 4.2123895f, 5.2123895f},
      {34, 2.6415930f, 3.6415930f},
      {150, 0.3, 6.0},
      {1, 0, pi},
      {0, 0, pi},
      {0.6, pi / 2, 3 * pi / 2},
      {34, pi, pi},
  };
  for (const ArcCase& c : cases) {
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(DrawCircle(320, 175, c.radius, 9), Status::Ok);
    ASSERT_EQ(DrawCircle(320, 175, c.radius, 12, c.start, c.end), Status::Ok);
    const int rx = static_cast<int>(std::nearbyint(c.radius));
    const int ry = static_cast<int>(std::nearbyint(c.radius * 187.0 / 256.0));
    int onArc = 0;
    for (int y = 0; y < GraphicsHeight; ++y) {
      for (int x = 0; x < GraphicsWidth; ++x) {
        const int pixel = PixelAt(x, y);
        if (pixel != 9 && pixel != 12) continue;
        const bool expected = OnArcByAngle(x - 320, 175 - y, rx, ry, c.start, c.end);
        EXPECT_EQ(pixel == 12, expected) << "radius " << c.radius << " from " << c.start << " to "
                                         << c.end << " at " << x << "," << y;
        onArc += pixel == 12 ? 1 : 0;
      }
    }
    EXPECT_GT(onArc, 0) << "radius " << c.radius << " from " << c.start << " to " << c.end;
  }
}

TEST_F(GraphicsScreen, TextPrintedAtOnceHasThePixelsOfTheSameTextCharacterByCharacter) {
  // Runs that fill a row to its end, wrap, hold controls, and end on the last column.
  const std::string texts[] = {std::string(80, ' '), "Ann's turn\x07 \x1DX\tok",
                               std::string(79, '\xDB') + "ab" + std::string(3, ' ')};
  for (const std::string& text : texts) {
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(FloodFill(0, 0, 3, 15), Status::Ok);
    ASSERT_EQ(SetColour(14), Status::Ok);
    ASSERT_EQ(MoveCursor(25, 1), Status::Ok);
    ASSERT_EQ(PrintText(text), Status::Ok);
    const auto atOnce = Model().graphics.pixels;
    const int row = CursorRow();
    const int column = CursorColumn();
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(FloodFill(0, 0, 3, 15), Status::Ok);
    ASSERT_EQ(SetColour(14), Status::Ok);
    ASSERT_EQ(MoveCursor(25, 1), Status::Ok);
    for (const char c : text) ASSERT_EQ(PrintText(std::string(1, c)), Status::Ok);
    EXPECT_TRUE(Model().graphics.pixels == atOnce) << text;
    EXPECT_EQ(CursorRow(), row) << text;
    EXPECT_EQ(CursorColumn(), column) << text;
  }
}

TEST_F(GraphicsScreen, FloodFillsTheWholeEmptyScreen) {
  ASSERT_EQ(FloodFill(100, 100, 5, 15), Status::Ok);
  EXPECT_EQ(CountPixels(5), GraphicsWidth * GraphicsHeight);
}

TEST_F(GraphicsScreen, FloodFillRunsThroughPixelsThatAreNotTheBorder) {
  // Scattered pixels of other attributes, including the fill's own, do not stop it.
  ASSERT_EQ(DrawBox(10, 10, 600, 300, 3), Status::Ok);
  ASSERT_EQ(DrawCircle(320, 175, 100, 5), Status::Ok);
  ASSERT_EQ(PlotPixel(0, 349, 7), Status::Ok);
  ASSERT_EQ(FloodFill(639, 0, 5, 15), Status::Ok);
  EXPECT_EQ(CountPixels(5), GraphicsWidth * GraphicsHeight);
}

TEST_F(GraphicsScreen, FloodFillStaysInsideAClosedRingAndLeaksThroughAGap) {
  struct RingCase {
    bool gap;
    bool leaks;
  };
  for (const RingCase c : {RingCase{false, false}, RingCase{true, true}}) {
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(DrawCircle(320, 175, 34, 12), Status::Ok);
    ASSERT_EQ(DrawCircle(320, 175, 33, 12), Status::Ok);
    const Bounds ring = BoundsOf(12);
    if (c.gap) {
      // One pixel out of both circles at the top, where they run side by side.
      ASSERT_EQ(PlotPixel(320, ring.top, 0), Status::Ok);
      ASSERT_EQ(PlotPixel(320, ring.top + 1, 0), Status::Ok);
    }
    ASSERT_EQ(FloodFill(320, 175, 2, 12), Status::Ok);
    EXPECT_EQ(PixelAt(320, 175), 2);
    EXPECT_EQ(PixelAt(0, 0) == 2, c.leaks) << "gap " << c.gap;
    EXPECT_EQ(PixelAt(639, 349) == 2, c.leaks) << "gap " << c.gap;
  }
}

TEST_F(GraphicsScreen, FloodFillOfABoxFillsExactlyItsInside) {
  ASSERT_EQ(DrawBox(100, 100, 200, 150, 4), Status::Ok);
  ASSERT_EQ(FloodFill(150, 125, 6, 4), Status::Ok);
  EXPECT_EQ(CountPixels(6), 99 * 49);
  EXPECT_EQ(CountPixels(4), 2 * 101 + 2 * 49);
  // Starting on the border or off the screen changes nothing.
  ASSERT_EQ(FloodFill(100, 100, 9, 4), Status::Ok);
  ASSERT_EQ(FloodFill(-1, 5, 9, 4), Status::Ok);
  ASSERT_EQ(FloodFill(5, 350, 9, 4), Status::Ok);
  EXPECT_EQ(CountPixels(9), 0);
}

TEST_F(GraphicsScreen, BoxAndPixelsAreClippedToTheScreen) {
  ASSERT_EQ(DrawBox(-10, -10, 700, 400, 7), Status::Ok);
  EXPECT_EQ(CountPixels(7), 0);
  ASSERT_EQ(DrawBox(630, 340, 650, 360, 7), Status::Ok);
  EXPECT_EQ(CountPixels(7), 10 + 10 - 1);  // the top and left edges up to the margin
  for (const auto& [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 350}, {-100000, 100000}}) {
    ASSERT_EQ(PlotPixel(x, y, 8), Status::Ok);
  }
  EXPECT_EQ(CountPixels(8), 0);
  ASSERT_EQ(DrawCircle(0, 0, 30, 8), Status::Ok);
  EXPECT_EQ(PixelAt(30, 0), 8);
  EXPECT_EQ(PixelAt(0, 22), 8);
}

TEST_F(GraphicsScreen, CaptureTakesTheRectangleCornersIncluded) {
  ASSERT_EQ(PlotPixel(10, 20, 3), Status::Ok);
  ASSERT_EQ(PlotPixel(12, 21, 5), Status::Ok);
  ImageBuffer image;
  ASSERT_EQ(CaptureImage(12, 21, 10, 20, image), Status::Ok);  // corners in either order
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 5}));
  ASSERT_EQ(CaptureImage(638, 348, 640, 350, image), Status::Ok);
  EXPECT_EQ(image.pixels.size(), 9u);  // beyond the edge reads as 0
  EXPECT_EQ(CaptureImage(0, 0, 640, 0, image), Status::IllegalFunctionCall);
}

TEST_F(GraphicsScreen, XorTwiceRestoresTheScreen) {
  ASSERT_EQ(DrawCircle(100, 100, 14, 7), Status::Ok);
  ASSERT_EQ(FloodFill(100, 100, 2, 7), Status::Ok);
  ASSERT_EQ(DrawCircle(100, 100, 9, 9), Status::Ok);
  ImageBuffer ball;
  ASSERT_EQ(CaptureImage(86, 90, 114, 110, ball), Status::Ok);
  ASSERT_EQ(DrawBox(200, 200, 240, 230, 12), Status::Ok);
  ASSERT_EQ(FloodFill(210, 210, 5, 12), Status::Ok);
  const auto before = Model().graphics.pixels;
  for (const auto& [x, y] : {std::pair{205, 205}, {620, 340}, {-10, -5}}) {
    ASSERT_EQ(DrawImageXor(x, y, ball), Status::Ok);
    ASSERT_EQ(DrawImageXor(x, y, ball), Status::Ok);
    EXPECT_TRUE(Model().graphics.pixels == before) << x << "," << y;
  }
  // Once: the halo green (2) over the box's magenta (5) gives 7.
  ASSERT_EQ(DrawImageXor(205, 205, ball), Status::Ok);
  EXPECT_EQ(PixelAt(205 + 14, 205 + 10), 2 ^ 5);
}

TEST_F(GraphicsScreen, ReplacePutsTheImageOverWhateverWasThere) {
  ImageBuffer image{2, 2, {1, 2, 3, 4}};
  ASSERT_EQ(FloodFill(0, 0, 15, 1), Status::Ok);
  ASSERT_EQ(DrawImageReplace(638, 348, image), Status::Ok);
  EXPECT_EQ(PixelAt(638, 348), 1);
  EXPECT_EQ(PixelAt(639, 348), 2);
  EXPECT_EQ(PixelAt(638, 349), 3);
  EXPECT_EQ(PixelAt(639, 349), 4);
  ASSERT_EQ(DrawImageReplace(639, 349, image), Status::Ok);  // three pixels fall off the screen
  EXPECT_EQ(PixelAt(639, 349), 1);
  EXPECT_EQ(CountPixels(15), GraphicsWidth * GraphicsHeight - 4);
  const ImageBuffer broken{3, 3, {1, 2}};
  EXPECT_EQ(DrawImageReplace(0, 0, broken), Status::IllegalFunctionCall);
}

TEST_F(GraphicsScreen, RefusesAttributesAndAnglesOutOfRange) {
  EXPECT_EQ(PlotPixel(1, 1, 16), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawBox(1, 1, 5, 5, -1), Status::IllegalFunctionCall);
  EXPECT_EQ(FloodFill(1, 1, 3, 16), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(1, 1, 5, 3, 7.0, 1.0), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(1, 1, 5, 3, -0.5, 1.0), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(1, 1, -5, 3), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(1, 1, 1e12, 3), Status::IllegalFunctionCall);
  EXPECT_EQ(SetPalette(16, 1), Status::IllegalFunctionCall);
  EXPECT_EQ(SetPalette(1, 64), Status::IllegalFunctionCall);
  EXPECT_EQ(CountPixels(0), GraphicsWidth * GraphicsHeight);
}

TEST_F(GraphicsScreen, DrawingNeedsTheGraphicsScreen) {
  ASSERT_EQ(SetScreenMode(ScreenMode::Text), Status::Ok);
  EXPECT_EQ(PlotPixel(1, 1, 3), Status::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(100, 100, 5, 3), Status::IllegalFunctionCall);
  EXPECT_EQ(SetPalette(1, 25), Status::Ok);  // the palette serves the text screen too
}

TEST_F(GraphicsScreen, EachSwitchClearsAndRestoresTheStandardPalette) {
  ASSERT_EQ(SetPalette(9, 58), Status::Ok);
  ASSERT_EQ(PlotPixel(5, 5, 9), Status::Ok);
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);  // again: still a switch
  EXPECT_EQ(PixelAt(5, 5), 0);
  EXPECT_EQ(Model().graphics.palette[9], 57);
  ASSERT_EQ(SetPalette(9, 58), Status::Ok);
  ASSERT_EQ(SetScreenMode(ScreenMode::Text), Status::Ok);
  EXPECT_EQ(Model().graphics.palette, StandardPalette());
  EXPECT_EQ(Model().mode, ScreenMode::Text);
}

TEST_F(GraphicsScreen, TextModeComesBackInTheWidthItHad) {
  ASSERT_EQ(SetScreenMode(ScreenMode::Text), Status::Ok);
  ASSERT_EQ(SetTextWidth(40), Status::Ok);
  ASSERT_EQ(PrintText("HELLO"), Status::Ok);
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  EXPECT_EQ(TextColumns(), 80);
  ASSERT_EQ(SetScreenMode(ScreenMode::Text), Status::Ok);
  EXPECT_EQ(TextColumns(), 40);
  EXPECT_EQ(console.Row(1), std::string(40, ' '));
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(GraphicsScreen, TextCellsAreDrawnInTheForegroundOnAttributeZero) {
  ASSERT_EQ(FloodFill(0, 0, 3, 15), Status::Ok);
  ASSERT_EQ(SetColour(14), Status::Ok);
  ASSERT_EQ(MoveCursor(2, 3), Status::Ok);
  ASSERT_EQ(PrintText("\xDB "), Status::Ok);  // a full block, then a blank
  // Cell (2, 3) covers x 16-23 and y 14-27; the blank in cell (2, 4) is all attribute 0.
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x) EXPECT_EQ(PixelAt(x, y), 14) << x << "," << y;
    for (int x = 24; x < 32; ++x) EXPECT_EQ(PixelAt(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(PixelAt(15, 14), 3);
  EXPECT_EQ(PixelAt(32, 14), 3);
  EXPECT_EQ(PixelAt(16, 13), 3);
  EXPECT_EQ(PixelAt(16, 28), 3);
  EXPECT_EQ(CountPixels(14), 8 * 14);
}

TEST_F(GraphicsScreen, ScrollingMovesTheTextPixelsUpAndKeepsRow25) {
  ASSERT_EQ(MoveCursor(24, 1), Status::Ok);
  ASSERT_EQ(PrintText("\xDB"), Status::Ok);
  ASSERT_EQ(MoveCursor(25, 1), Status::Ok);
  ASSERT_EQ(PrintText("\xDB"), Status::Ok);
  ASSERT_EQ(MoveCursor(24, 2), Status::Ok);
  ASSERT_EQ(PrintText("", LineEnd::Yes), Status::Ok);
  // Row 24's block is now on row 23 (y 308-321); row 24 (y 322-335) is blank; row 25 stays.
  EXPECT_EQ(PixelAt(0, 308), 7);
  EXPECT_EQ(PixelAt(7, 321), 7);
  EXPECT_EQ(PixelAt(0, 322), 0);
  EXPECT_EQ(PixelAt(0, 336), 7);
  EXPECT_EQ(CountPixels(7), 2 * 8 * 14);
}

// A display without a 64-colour palette or the graphics screen.
struct PlainHost : HeadlessHost {
  PlainHost() : HeadlessHost(TestOptions()) {}
  bool CanSetPalette() override { return false; }
  bool CanShowGraphics() override { return false; }
};

TEST(PlainDisplay, PaletteAndGraphicsReportTheDisplayUnavailable) {
  PlainHost host;
  StartConsole(host);
  SetErrorTrap(true);
  EXPECT_EQ(SetPalette(9, 58), Status::DisplayUnavailable);
  EXPECT_EQ(SetScreenMode(ScreenMode::Graphics), Status::DisplayUnavailable);
  EXPECT_EQ(Model().mode, ScreenMode::Text);
  EXPECT_EQ(Model().graphics.palette, StandardPalette());
  EXPECT_EQ(SetScreenMode(ScreenMode::Text), Status::Ok);
  StopConsole();
}

}  // namespace
