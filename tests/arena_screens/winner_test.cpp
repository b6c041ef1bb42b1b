// The winner's ending.
#include "arena/winner.h"

#include "arena/screens.h"
#include "tests/arena_screens/screen_test.h"

namespace gorvane {

namespace {

// Checks when a won round earns the winner's ending, what the ending draws and how long it takes,
// and that the end of a round leads into it. The first test needs no console, since it only sets
// two state fields and asks. The screen tests call Start before setting their fields, because
// Start resets the state.
TEST(WinnersEnding, FollowsAWonRoundAtTheMostOpponents) {
  const struct {
    float slots, energy;
    bool earned;
  } cases[] = {{25, 1500, true}, {25, 1, true}, {25, 0, false}, {24, 1500, false}};
  // Both conditions count: 25 slots with an energy of just 1 earn the ending, but 25 with 0 or 24
  // with 1500 do not.
  for (const auto& c : cases) {
    state.opponentSlots = c.slots;
    state.playerEnergy = c.energy;
    EXPECT_EQ(EarnedWinnersEnding(), c.earned) << c.slots << " " << c.energy;
  }
}

TEST_F(ScreenTest, WinnersEndingScreen) {
  Start("a");
  state.carriedEnergy = 4525;
  ShowWinnersEnding();
  const std::vector<std::pair<int, std::string>> expected = {
      {1, FrameTopRow()},
      {3, RowOf({{14, "CONGRATULATIONS!"}})},
      {7, RowOf({{10, "Your planet has won"}})},
      {9, RowOf({{10, "membership in the"}})},
      {11, RowOf({{8, "Vellastrum!"}})},
      {14, RowOf({{10, "You are being released"}})},
      {15, RowOf({{9, "from this teleconnection."}})},
      {17, RowOf({{10, "There should be parades"}})},
      {18, RowOf({{11, "in your honour on your"}})},
      {19, RowOf({{15, "HOME PLANET!"}})},
      {23, RowOf({{10, "[ Your Score:  4,525 ]"}})},
      {24, FrameBottomRow()},
      {25, PlainRow({})},
  };
  for (const auto& [row, text] : expected) EXPECT_EQ(Row(row), text) << "row " << row;
  for (int row : {2, 4, 5, 6, 8, 10, 12, 13, 16, 20, 21, 22}) EXPECT_EQ(Row(row), RowOf({}));
  EXPECT_TRUE(AllAttributes(3, 14, 29, "c0"));
  // The score box is 22 cells wide, from column 10 to 31, with 4525 shown as 4,525.
  EXPECT_TRUE(AllAttributes(23, 10, 31, "c0"));
  EXPECT_TRUE(AllAttributes(7, 10, 28, "e0"));
  EXPECT_TRUE(AllAttributes(19, 15, 26, "e0"));
  // 0.5 + 1 + 3 + 2 + 3 seconds of pauses before the prompt.
  EXPECT_GE(console->Seconds(), 9.5);
}

// A won round that brings the arena to 25 opponents ends in the winner's ending, then the
// question to compete again.
TEST_F(ScreenTest, BigWinAt24OpponentsRunsTheWinnersEndingThenAsksAgain) {
  // The first key ends the winner's ending, and Enter then accepts the question to compete again,
  // hence the true result.
  Start("a Enter");
  state.opponentSlots = 24;
  state.liveOpponents = 0;
  state.playerEnergy = 1500;
  state.carriedEnergy = 1700;
  state.trapsLeft = state.barbsLeft = state.gridsLeft = 10;
  EXPECT_TRUE(RunEndOfRound());
  EXPECT_EQ(state.opponentSlots, 25);
  EXPECT_EQ(state.carriedEnergy, 4525);
  EXPECT_EQ(Row(3), RowOf({{14, "CONGRATULATIONS!"}}));
  // The question replaces the frame's bottom edge on row 24 while row 3 still shows the ending.
  EXPECT_EQ(Row(24), PlainRow({{3, " You will continue with your score"}}));
}

}  // namespace

}  // namespace gorvane
