// The marble game's state: its grids reach the border cells and no further, and one reset puts
// everything back.
#include <gtest/gtest.h>

#include "console/console.h"
#include "marble/state.h"
#include "tests/support/headless_console.h"

namespace pelloran {
namespace {

TEST(BoardGridTest, HoldsTheBoardAndItsBorder) {
  HeadlessConsole console;
  ResetPelloranState();
  // The board proper is columns 1 to 10 and rows 1 to 7, so (0, 0) and (11, 8) are opposite
  // corners of its border.
  state.OpeningGrid(0, 0) = 0;
  state.OpeningGrid(11, 8) = 0;
  state.BallGrid(10, 7) = 3;
  EXPECT_EQ(state.BallGrid(10, 7), 3);
  EXPECT_EQ(state.BallGrid(11, 7), 0) << "the border beside it stays empty";
}

TEST(BoardGridTest, ACellBeyondTheBorderStopsTheProgram) {
  // The block runs in a child process, so its exit and the name it sets do not reach the other
  // tests. Column 12 is one past the border.
  EXPECT_EXIT(
      {
        SetProgramName("pelloran");
        HeadlessConsole console;
        state.BallGrid(12, 1) = 1;
      },
      ::testing::ExitedWithCode(1), "^pelloran: the board has no cell at column 12, row 1\n");
}

TEST(PelloranStateTest, ResetPutsEveryValueBack) {
  state.ballsToWin = 4;
  state.PlayerTable[2].totalScore = 500;
  state.TopTen[10].name = "Ann";
  state.BallGrid(3, 3) = 2;
  state.patienceCount = 7;
  ResetPelloranState();
  // This value and soundSwitch start above zero, so a reset that merely zeroed the state would
  // fail.
  EXPECT_EQ(state.ballsToWin, 1);
  EXPECT_EQ(state.PlayerTable[2].totalScore, 0);
  EXPECT_EQ(state.TopTen[10].name, "");
  EXPECT_EQ(state.BallGrid(3, 3), 0);
  EXPECT_EQ(state.patienceCount, 0);
  EXPECT_EQ(state.soundSwitch, 2);
}

}  // namespace
}  // namespace pelloran
