// The board on the graphics screen: the game's palette and its refusal, ring openings and
// their redraw, the ball images, the drawn board as golden pictures, and the chirps of a
// drawing in the tone log.
#include <cmath>
#include <vector>

#include "console/console.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "tests/marble/board_pictures.h"
#include "tests/marble/golden_pictures.h"
#include "tests/support/headless_console.h"

namespace pelloran {
namespace {

int PixelAt(int x, int y) { return Model().graphics.pixels[y * GraphicsWidth + x]; }

// A fresh game screen: the graphics screen in the game's palette, the state at program start.
struct GameScreen : testing::Test {
  void SetUp() override {
    ResetPelloranState();
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(SetGamePalette(), Status::Ok);
  }
  HeadlessConsole console;
};

TEST_F(GameScreen, PaletteGivesAttributes9To13TheGameColoursAndKeepsTheRest) {
  std::array<std::uint8_t, 16> expected = StandardPalette();
  expected[9] = 58;   // light green
  expected[10] = 25;  // azure
  expected[11] = 45;  // bright magenta
  expected[12] = 36;  // bright red
  expected[13] = 38;  // orange
  EXPECT_EQ(Model().graphics.palette, expected);
}

struct NoPaletteHost : TestHost {
  NoPaletteHost() : TestHost(TestOptions()) {}
  bool CanSetPalette() override { return false; }
};

TEST(GamePalette, ADisplayWithoutThePaletteIsReportedToTheCaller) {
  NoPaletteHost host;
  StartConsole(host);
  SetErrorTrap(true);
  EXPECT_EQ(SetGamePalette(), Status::DisplayUnavailable);
  SetErrorTrap(false);
  StopConsole();
}

TEST_F(GameScreen, CellsLieOnTheirGrid) {
  const CellPixels topLeft = CellGeometry(1, 1);
  EXPECT_EQ(topLeft.centreX, 68);
  EXPECT_EQ(topLeft.centreY, 52);
  EXPECT_EQ(topLeft.boxLeft, 54);
  EXPECT_EQ(topLeft.boxTop, 42);
  const CellPixels bottomRight = CellGeometry(10, 7);
  EXPECT_EQ(bottomRight.centreX, 572);
  EXPECT_EQ(bottomRight.centreY, 304);
  EXPECT_EQ(bottomRight.boxLeft, 558);
  EXPECT_EQ(bottomRight.boxTop, 294);
}

// The four points of a ring's outer circle at (300, 170) straight right, up, left and down,
// each 0 when the ring's gap is there. The vertical radius is 34 x 187 / 256 = 24.8 -> 25.
struct RingCase {
  std::int16_t opening;
  int right, up, left, down;
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << "opening " << c.opening; }

class RingOpening : public GameScreen, public testing::WithParamInterface<RingCase> {};

TEST_P(RingOpening, CutsItsGapInBothCirclesAndNowhereElse) {
  const RingCase& c = GetParam();
  DrawRing(c.opening, 10, 300, 170);
  EXPECT_EQ(PixelAt(334, 170), c.right);
  EXPECT_EQ(PixelAt(300, 145), c.up);
  EXPECT_EQ(PixelAt(266, 170), c.left);
  EXPECT_EQ(PixelAt(300, 195), c.down);
  // The inner circle (radius 33, vertically 24) agrees with the outer one.
  EXPECT_EQ(PixelAt(333, 170), c.right);
  EXPECT_EQ(PixelAt(300, 146), c.up);
  EXPECT_EQ(PixelAt(267, 170), c.left);
  EXPECT_EQ(PixelAt(300, 194), c.down);
  EXPECT_EQ(PixelAt(300, 170), 0) << "the inside is not filled";
}

INSTANTIATE_TEST_SUITE_P(Openings, RingOpening,
                         testing::Values(RingCase{1, 10, 0, 10, 10}, RingCase{2, 0, 10, 10, 10},
                                         RingCase{3, 10, 10, 10, 0}, RingCase{4, 10, 10, 0, 10},
                                         RingCase{0, 10, 10, 10, 10}, RingCase{5, 10, 10, 10, 10}));

TEST_F(GameScreen, ARedrawnRingClosesItsOldGapAndCutsTheNewOne) {
  DrawRing(1, 9, 300, 170);
  DrawRing(3, 11, 300, 170);
  const auto redrawn = Model().graphics.pixels;
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  DrawRing(3, 11, 300, 170);
  EXPECT_TRUE(Model().graphics.pixels == redrawn);
}

TEST_F(GameScreen, ARingHidesTheCursor) {
  MoveCursor(Keep, Keep, 1);
  DrawRing(2, 9, 300, 170);
  EXPECT_FALSE(Model().cursor.visible);
}

TEST_F(GameScreen, BuildingTheImagesLeavesTheScreenBlack) {
  BuildImages();
  for (const std::uint8_t pixel : Model().graphics.pixels) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(state.blankImage.width, ImageBoxWidth);
  EXPECT_EQ(state.blankImage.height, ImageBoxHeight);
  EXPECT_EQ(state.blankImage.pixels, std::vector<std::uint8_t>(29 * 21, 0));
}

// The four ball images side by side in the boxes of row A, on the black screen.
TEST_F(GameScreen, BallImagesMatchTheirGoldenPicture) {
  BuildImages();
  for (int slot = 1; slot <= 4; ++slot) {
    const CellPixels cell = CellGeometry(slot, 1);
    ASSERT_EQ(DrawImageReplace(cell.boxLeft, cell.boxTop, state.ballImages[slot]), Status::Ok);
  }
  ExpectGoldenPicture("ball_images");
}

// The random numbers from their start state give row A the openings < v v > > < > > > v.
const BoardPicture FreshBoard = {
    "<. v. v. >. >. <. >. >. >. v.",  // A
    "v. v. v. v. v. v. v. v. v. v.",  // B
    "v. v. v. v. v. v. v. v. v. v.",  // C
    "v. v. v. v. v. v. v. v. v. v.",  // D
    "v. v. v. v. v. v. v. v. v. v.",  // E
    "v. v. v. v. v. v. v. v. v. v.",  // F
    ">. >. >. >. >. >. >. >. >. >.",  // G
};

TEST_F(GameScreen, DrawnBoardMatchesItsGoldenPicture) {
  DrawBoard();
  ExpectGoldenPicture("board");
  EXPECT_EQ(Shown(BoardNow()), Shown(FreshBoard));
  EXPECT_EQ(state.ringColour, 9);
}

TEST_F(GameScreen, BoardLooksTheSameWithTheSoundOff) {
  state.soundSwitch = 0;
  DrawBoard();
  EXPECT_TRUE(console.host.toneLog.empty());
  ExpectGoldenPicture("board");
}

TEST_F(GameScreen, RowAIsRedrawnOverTheFirstPass) {
  DrawBoard();
  // Ring A1's outer circle straight right of its centre (68, 52): redrawn in 9 over the 9 of
  // the first pass; its gap now opens left, where the first pass had the circle whole.
  EXPECT_EQ(PixelAt(102, 52), 9);
  EXPECT_EQ(PixelAt(34, 52), 0);
  // Ring A2 opens down: the first pass's down gap stays cut.
  EXPECT_EQ(PixelAt(124, 77), 0);
  // Row B keeps its first-pass colour 10 and its down gap.
  EXPECT_EQ(PixelAt(124 + 34, 94), 10);
  EXPECT_EQ(PixelAt(124, 119), 0);
}

// Each ring's chirp: ring colour + 50 Hz for 0.3 ticks, then 50 x colour + 37 Hz for 1.5.
struct Chirp {
  double low_hz, high_hz;
};

std::vector<Chirp> ChirpsOf(const std::vector<ToneEvent>& log) {
  std::vector<Chirp> chirps;
  for (std::size_t i = 0; i + 1 < log.size(); i += 2) {
    chirps.push_back({log[i].frequency_hz, log[i + 1].frequency_hz});
  }
  return chirps;
}

TEST_F(GameScreen, EveryRingChirpsInItsColourOneAfterAnother) {
  DrawBoard();
  const std::vector<ToneEvent>& log = console.host.toneLog;
  ASSERT_EQ(log.size(), 2u * 80);
  const std::vector<Chirp> chirps = ChirpsOf(log);
  // The first pass: every column's rows in the colours 9 to 15; then row A again in 9.
  for (int ring = 0; ring < 80; ++ring) {
    const int colour = ring < 70 ? 9 + ring % 7 : 9;
    EXPECT_EQ(chirps[ring].low_hz, colour + 50) << "ring " << ring;
    EXPECT_EQ(chirps[ring].high_hz, 50 * colour + 37) << "ring " << ring;
  }
  const double tick_s = 1 / 18.2;
  EXPECT_EQ(log.front().start_s, 0);
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_NEAR(log[i].sounding_s + log[i].silent_s, (i % 2 == 0 ? 0.3 : 1.5) * tick_s, 1e-9);
    if (i > 0) {
      EXPECT_NEAR(log[i].start_s, log[i - 1].End(), 1e-9) << "tone " << i;
    }
  }
}

TEST_F(GameScreen, TheDrawingKeepsPaceWithItsChirpsInForegroundMode) {
  DrawBoard();
  // The last chirp is queued while the one before it sounds; the drawing ends within it.
  const std::vector<ToneEvent>& log = console.host.toneLog;
  EXPECT_GE(console.Seconds(), log[log.size() - 3].End() - 1e-6);
  EXPECT_LE(console.Seconds(), log.back().End());
}

}  // namespace
}  // namespace pelloran
