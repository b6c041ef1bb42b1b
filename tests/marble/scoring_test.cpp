// Winning and points: the row-G count and its ties, the final bonus, the 16-bit limits, and the
// date stamp.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "marble/ball_movement.h"
#include "marble/board_drawing.h"
#include "marble/scoring.h"
#include "marble/state.h"
#include "tests/marble/board_pictures.h"
#include "tests/marble/marble_fixture.h"

namespace pelloran {
namespace {

// Each test begins from the start values that Start() puts back, so it sets only the fields its
// rule depends on.
struct ScoringTest : MarbleTest {
  void SetUp() override { Start(); }
};

TEST_F(ScoringTest, CountRowGCountsEverySlotAndTheLowestColumnDecidesATie) {
  state.ballsToWin = 2;
  // Slots 3 and 2 both reach two balls in this turn; 3's second ball lies in column 4, 2's in
  // column 9. Slot 1 has one ball, and balls above row G do not count.
  SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
            "v. v. v. v. v. v. v. vg vg v.",  //
            ">m >b >. >m >g >. >. >. >b >m"});
  // Equal scores before the count make the 10 points for winning show up in one slot only.
  state.PlayerTable[2].gameScore = 50;
  state.PlayerTable[3].gameScore = 50;
  // Read from column 1, slot 3 gets its second ball in column 4, before slot 2 does in column 9.
  // Slot 3's ball in column 10 still has to be counted.
  CountRowG();
  EXPECT_EQ(state.winner, 3);
  EXPECT_EQ(state.PlayerTable[3].ballsInRowG, 3) << "the count goes on past the winner";
  EXPECT_EQ(state.PlayerTable[2].ballsInRowG, 2);
  EXPECT_EQ(state.PlayerTable[1].ballsInRowG, 1);
  EXPECT_EQ(state.PlayerTable[3].gameScore, 60) << "10 for winning";
  // Slot 2 also reaches two balls, but later in the row, so it gets no points for winning.
  EXPECT_EQ(state.PlayerTable[2].gameScore, 50);
}

TEST_F(ScoringTest, CountRowGStartsAfreshAndFindsNoWinnerShortOfBallsToWin) {
  state.ballsToWin = 3;
  // The old winner and the old count of 4 are planted on purpose: a count that added to them would
  // give slot 4 six balls and a false win.
  state.winner = 2;
  state.PlayerTable[4].ballsInRowG = 4;
  SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
            ">r >. >r >. >. >g >g >. >. >."});
  CountRowG();
  EXPECT_EQ(state.winner, 0);
  EXPECT_EQ(state.PlayerTable[4].ballsInRowG, 2);
  EXPECT_EQ(state.PlayerTable[1].ballsInRowG, 2);
  EXPECT_EQ(state.PlayerTable[4].gameScore, 0);
}

TEST_F(ScoringTest, FinalBonusGivesTwentyFiveABallInRowGAndAddsTheGameToTheTotal) {
  // The bonus goes into the game score first, and that sum into the total. Slot 1: 95 + 2 x 25 =
  // 145, then 100 + 145 = 245. Slot 3 starts from a negative total: -20 + 25 = 5.
  const struct {
    std::int16_t inRowG, gameScore, totalBefore, gameAfter, totalAfter;
  } slots[] = {
      {2, 95, 100, 145, 245}, {0, 35, 0, 35, 35}, {1, 0, -20, 25, 5}, {4, 10, 7, 110, 117}};
  for (int slot = 1; slot <= 4; ++slot) {
    state.PlayerTable.at(slot).ballsInRowG = slots[slot - 1].inRowG;
    state.PlayerTable.at(slot).gameScore = slots[slot - 1].gameScore;
    state.PlayerTable.at(slot).totalScore = slots[slot - 1].totalBefore;
  }
  FinalBonus();
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(state.PlayerTable.at(slot).gameScore, slots[slot - 1].gameAfter) << "slot " << slot;
    EXPECT_EQ(state.PlayerTable.at(slot).totalScore, slots[slot - 1].totalAfter) << "slot " << slot;
  }
}

TEST_F(ScoringTest, PointsStopAtTheSixteenBitLimitsInsteadOfWrapping) {
  // 32760 + 25 would be 32785, so the game score stops at 32767. The total then adds that limited
  // score, and 32000 + 32767 stops there too.
  state.PlayerTable[1].gameScore = 32760;
  state.PlayerTable[1].totalScore = 32000;
  state.PlayerTable[1].ballsInRowG = 1;
  FinalBonus();
  EXPECT_EQ(state.PlayerTable[1].gameScore, 32767);
  EXPECT_EQ(state.PlayerTable[1].totalScore, 32767);
  std::int16_t low = -32760;
  AddPoints(low, -100);
  EXPECT_EQ(low, -32768);
  // A score held at the lower limit still moves normally afterwards: -32768 + 10 = -32758.
  AddPoints(low, 10);
  EXPECT_EQ(low, -32758);
}

// A capture into row G near the limit: 10 and 25 more stop at 32767.
TEST_F(ScoringTest, ABallMoveNearTheLimitStopsAtIt) {
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  BuildImages();
  SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
            "v. v. vr v. v. v. v. v. v. v.",  //
            ">. >. ^b >. >. >. >. >. >. >."});
  // 32750 + 10 + 25 would be 32785, 18 past the limit.
  state.PlayerTable[4].gameScore = 32750;
  std::int16_t column = 3;
  std::int16_t row = 6;
  MoveBall(column, row, ScanDownColumn);
  // The grid is indexed column first, then row. Slot 4's ball now lies in row G, where slot 2's
  // ball was.
  EXPECT_EQ(state.BallGrid(3, 7), 4);
  EXPECT_EQ(state.PlayerTable[4].gameScore, 32767);
}

TEST(DateStampTest, DayThreeLetterMonthAndTwoDigitYear) {
  const struct {
    const char* start;
    const char* stamp;
  } cases[] = {{"2005-03-07 10:00:00", "07MAR05"},
               {"2000-01-01 00:00:00", "01JAN00"},
               {"1999-12-31 23:59:59", "31DEC99"},
               {"2026-10-15 12:00:00", "15OCT26"}};
  for (const auto& c : cases) {
    // The stamp follows the console's clock, so each case needs a console of its own, started at
    // that case's time.
    HeadlessConsole console("", c.start);
    EXPECT_EQ(DateStamp(), c.stamp) << c.start;
  }
}

}  // namespace
}  // namespace pelloran
