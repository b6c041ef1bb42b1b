// Random placement: free interior cells only, the placement sounds and their counters, the
// full arena, title sparks and clamping into the interior.
#include "arena/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arena/state.h"
#include "tests/support/headless_console.h"

namespace gorvane {

namespace {

// The console is a member, so it is built before the constructor body runs, and the width and seed
// calls already have a console to act on.
struct PlacementTest : ::testing::Test {
  PlacementTest() {
    ResetGorvaneState();
    BuildGorvaneTexts();
    SetTextWidth(40);
    SeedRandom(37);
  }
  HeadlessConsole console;
};

// A cell holding the glyph in its UTF-8 form as RowText shows it.
std::string CellText(const HeadlessConsole& console, int row, int col) {
  const std::string text = console.Row(row);
  // Walk the UTF-8 characters up to the column.
  std::size_t at = 0;
  // Columns count from 1, so for column 1 the loop does not run and the character starts at byte
  // 0.
  for (int c = 1; c < col; ++c) {
    // Takes the lead byte, then skips the continuation bytes, whose top bits are 10. The glyph
    // U+2666 is E2 99 A6, so it moves the index by 3 for one column.
    do ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  }
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

TEST_F(PlacementTest, NeverTouchesTheFrameAndNeverAnOccupiedCell) {
  float silent = 0;
  // The interior is 21 rows by 38 columns, 798 cells, so 700 placements leave 98 free and the full
  // arena is not reached.
  for (int i = 0; i < 700; ++i) {
    std::int16_t row = 0, col = 0;
    ASSERT_TRUE(PlaceAtRandom(silent, CoinGlyphCode, row, col));
    ASSERT_GE(row, 2);
    ASSERT_LE(row, 22);
    ASSERT_GE(col, 2);
    ASSERT_LE(col, 39);
    ASSERT_EQ(state.OccupantGrid(row, col), 0) << "placed twice at " << row << "," << col;
    // PlaceAtRandom leaves the grids to its caller. Without this mark a later call could return
    // the same cell and fail the check above.
    state.OccupantGrid(row, col) = CoinValue;
  }
}

TEST_F(PlacementTest, WritesTheGlyphAtTheCellItReturns) {
  float silent = 0;
  std::int16_t row = 0, col = 0;
  SetColour(9, 0);
  ASSERT_TRUE(PlaceAtRandom(silent, PacketGlyphCode, row, col));
  EXPECT_EQ(CellText(console, row, col), "\u2666");
  EXPECT_EQ(state.OccupantGrid(row, col), 0) << "the caller writes the grids";
}

TEST_F(PlacementTest, TrailValuesCountAsFree) {
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col) {
      // With a single free cell left, the expected result does not depend on the random numbers.
      state.OccupantGrid(row, col) = (row == 12 && col == 20) ? 0.0f : CoinValue;
    }
  state.ValueGrid(12, 20) = 20;
  float silent = 0;
  std::int16_t row = 0, col = 0;
  ASSERT_TRUE(PlaceAtRandom(silent, CoinGlyphCode, row, col));
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 20);
}

// A full arena must not make the placement draw for ever: it is skipped, nothing drawn.
TEST_F(PlacementTest, FullArenaSkipsThePlacement) {
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col) state.OccupantGrid(row, col) = CoinValue;
  const std::string before = console.Row(12);
  // Sound is on, so a coin counted in spite of the full arena would show in the counter below.
  float sound = 2;
  std::int16_t row = -7, col = -7;
  EXPECT_FALSE(PlaceAtRandom(sound, CoinGlyphCode, row, col));
  EXPECT_EQ(console.Row(12), before);
  EXPECT_EQ(state.coinPlacementCounter, 0);
}

// The check for a free cell draws no random numbers: the sequence of a normal game is the one
// an unbounded search gives.
TEST_F(PlacementTest, TheFreeCellCheckDrawsNoRandomNumbers) {
  float silent = 0;
  std::int16_t row = 0, col = 0;
  StartConsole(console.host);  // back to the power-on random state
  SeedRandom(5);
  ASSERT_TRUE(PlaceAtRandom(silent, CoinGlyphCode, row, col));
  // The reference draws must start from the same random state as the placement did, so restart and
  // seed are both repeated.
  StartConsole(console.host);
  SeedRandom(5);
  std::int16_t expectedRow = 0, expectedCol = 0;
  // A row outside 2 to 22 is drawn again before any column is drawn. Halves round to even, so 0.75
  // * 30 = 22.5 gives 22 and is kept, while a column of 39.5 gives 40 and is drawn again.
  do {
    expectedRow = static_cast<std::int16_t>(std::nearbyint(Random() * 30));
  } while (expectedRow < 2 || expectedRow > 22);
  do {
    expectedCol = static_cast<std::int16_t>(std::nearbyint(Random() * 45));
  } while (expectedCol < 2 || expectedCol > 39);
  EXPECT_EQ(row, expectedRow);
  EXPECT_EQ(col, expectedCol);
}

TEST_F(PlacementTest, EveryThirdCoinPlacedCountsAcrossCalls) {
  float sound = 2;
  std::int16_t row = 0, col = 0;
  const int expected[] = {1, 2, 0, 1, 2, 0, 1};
  for (int counter : expected) {
    ASSERT_TRUE(PlaceAtRandom(sound, CoinGlyphCode, row, col));
    state.OccupantGrid(row, col) = CoinValue;
    EXPECT_EQ(state.coinPlacementCounter, counter);
  }
}

TEST_F(PlacementTest, OtherGlyphsAndSilenceLeaveTheCoinCounter) {
  std::int16_t row = 0, col = 0;
  float sound = 2;
  ASSERT_TRUE(PlaceAtRandom(sound, PacketGlyphCode, row, col));
  ASSERT_TRUE(PlaceAtRandom(sound, OpponentGlyphCode, row, col));
  EXPECT_EQ(state.coinPlacementCounter, 0);
  float silent = 0;
  // Four coins, not three: the counter wraps at 3, so three wrongly counted coins would end at 0
  // again, while four would show 1.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PlaceAtRandom(silent, CoinGlyphCode, row, col));
  EXPECT_EQ(state.coinPlacementCounter, 0);
}

TEST_F(PlacementTest, SparksStayInsideTheFrameAndTickEveryEleventh) {
  float sound = 2;
  for (int i = 1; i <= 300; ++i) {
    std::int16_t row = 0, col = 0;
    RandomSpark(sound, PlayerGlyphCode, row, col);
    ASSERT_GE(row, 2);
    ASSERT_LE(row, 24);
    ASSERT_GE(col, 2);
    ASSERT_LE(col, 39);
    ASSERT_EQ(state.sparkCounter, i % 11) << "spark " << i;
  }
  float silent = 0;
  std::int16_t row = 0, col = 0;
  RandomSpark(silent, PlayerGlyphCode, row, col);
  // 300 is 27 * 11 + 3, so the counter stands at 3 and the silent spark must leave it there.
  EXPECT_EQ(state.sparkCounter, 300 % 11);
  EXPECT_EQ(CellText(console, row, col), "\u03a9");
  // Attributes holds two characters per column, so column 5, for example, starts at offset 8.
  EXPECT_EQ(console.Attributes(row).substr((col - 1) * 2, 2), "f0");
}

TEST(ClampToArena, RaisesOrLowersEachCoordinateToTheNearestBound) {
  struct Case {
    float row, col, wantRow, wantCol;
  };
  const Case cases[] = {
      {1, 1, 2, 2},     {23, 40, 22, 39}, {12, 20, 12, 20}, {1, 20, 2, 20},
      {12, 40, 12, 39}, {-3, 45, 2, 39},  {2, 39, 2, 39},   {22, 2, 22, 2},
  };
  for (const Case& c : cases) {
    // ClampToArena changes its arguments in place, so it works on copies and the case stays intact
    // for the messages.
    float row = c.row, col = c.col;
    ClampToArena(row, col);
    EXPECT_EQ(row, c.wantRow) << c.row << "," << c.col;
    EXPECT_EQ(col, c.wantCol) << c.row << "," << c.col;
  }
}

}  // namespace

}  // namespace gorvane
