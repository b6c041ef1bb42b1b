// The computer player's choices on boards drawn as pictures, with its random draw fixed by a
// seed: the lowest ball, the 0.7 / 0.3 draw, the patience limit, the fallbacks and the column
// it starts a ball in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/host/model.h"
#include "marble/computer.h"
#include "marble/state.h"
#include "tests/marble/board_pictures.h"
#include "tests/marble/marble_fixture.h"

namespace pelloran {
namespace {

// The draw the last Random() made: the sequence's state is the draw's numerator.
float LastDraw() { return static_cast<float>(Model().randomState) / 16777216.0f; }

struct ComputerTest : MarbleTest {
  void SetUp() override {
    Start();
    state.PlayerTable[4] = {"Pelloran", 12, 0, 0, 0, 0};
    state.computerSlot = 4;
    state.currentPlayer = 4;
    state.startSearchColumn = 1;
  }
  void Limits(std::int16_t ballsToWin) {
    state.ballsToWin = ballsToWin;
    state.patienceLimit = static_cast<std::int16_t>(ballsToWin + 2);
  }
  // Seeds the draws until the computer's one draw falls above 0.3 (a row) or not (a column).
  // Seeding keeps the low bits of the sequence, so the draw is read back after each try.
  std::int16_t MoveWithDraw(bool above) {
    for (int seed = 0; seed < 100; ++seed) {
      SeedRandom(seed);
      state.patienceCount = 0;
      ChooseComputerMove();
      if ((LastDraw() > 0.3f) == above) return state.moveKey;
    }
    ADD_FAILURE() << "no seed of 0-99 gives that draw";
    return 0;
  }
};

TEST_F(ComputerTest, SaysItsTurnAndWaitsASecond) {
  Limits(1);
  SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
            EmptyDownRow});
  ChooseComputerMove();
  EXPECT_EQ(Cells(25, 20, 14), "It's my turn! ");
  EXPECT_EQ(AttributeAt(25, 20), "c0");
  EXPECT_GT(console->Seconds(), 1.0);
}

TEST_F(ComputerTest, ABallAboveARingThatOpensUpTurnsItsOwnRowOrItsColumn) {
  Limits(1);
  const struct {
    const char* name;
    std::string rowD, rowE;
    bool above;  // the draw R > 0.3
    char key;
  } cases[] = {
      {"ring below opens up, R > 0.3: its own row", "v. v. v. v. vr v. v. v. v. v.",
       "v. v. v. v. ^. v. v. v. v. v.", true, 'D'},
      {"ring below opens up, R <= 0.3: its column", "v. v. v. v. vr v. v. v. v. v.",
       "v. v. v. v. ^. v. v. v. v. v.", false, '5'},
      {"ring below does not open up, R > 0.3: the row below", "v. v. v. v. vr v. v. v. v. v.",
       "v. v. v. v. >. v. v. v. v. v.", true, 'E'},
      {"column 10 is the key 0", "v. v. v. v. v. v. v. v. v. <r", "v. v. v. v. v. v. v. v. v. ^.",
       false, '0'},
  };
  for (const auto& c : cases) {
    SetBoard(
        {EmptyDownRow, EmptyDownRow, EmptyDownRow, c.rowD, c.rowE, EmptyDownRow, EmptyDownRow});
    EXPECT_EQ(MoveWithDraw(c.above), c.key) << c.name;
  }
}

TEST_F(ComputerTest, WorksOnItsLowestBallAboveRowGInItsFirstColumn) {
  Limits(2);
  SetBoard({EmptyDownRow,                     // A
            "v. v. v. v. v. v. v. v. v. v.",  // B
            "v. v. v. v. v. v. v. vr v. v.",  // C
            EmptyDownRow,                     // D
            "v. vg vr v. v. v. v. v. vr v.",  // E
            EmptyDownRow,                     // F
            ">r >. >. >. >. >. >. >. >. >."});
  EXPECT_EQ(MoveWithDraw(false), '3') << "row E's first ball of slot 4, not row G's";
}

// At two balls to win the limit is 4: every fourth choice for its balls is dropped, and the
// computer works on its next ball up instead, or starts a ball when there is none.
TEST_F(ComputerTest, EveryFourthChoiceForItsBallsIsDroppedAtTwoBallsToWin) {
  Limits(2);
  SetBoard({EmptyDownRow, "v. v. v. v. v. v. vr v. v. v.", EmptyDownRow, EmptyDownRow,
            "v. v. vr v. v. v. v. v. v. v.", EmptyDownRow, EmptyDownRow});
  SeedRandom(7);
  std::string balls;
  for (int turn = 0; turn < 10; ++turn) {
    ChooseComputerMove();
    const std::string forRowE = "EF3";
    const std::string forRowB = "BC7";
    const char key = static_cast<char>(state.moveKey);
    balls += forRowE.find(key) != std::string::npos   ? 'E'
             : forRowB.find(key) != std::string::npos ? 'B'
                                                      : '?';
  }
  EXPECT_EQ(balls, "EEEBEEBEEB");

  // With one ball left above row G, the dropped choice leaves a start.
  SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, "v. v. vr v. v. v. v. v. v. v.",
            EmptyDownRow, ">r >. >. >. >. >. >. >. >. >."});
  state.patienceCount = 0;
  std::vector<std::int16_t> keys;
  for (int turn = 0; turn < 4; ++turn) {
    ChooseComputerMove();
    keys.push_back(state.moveKey);
  }
  EXPECT_NE(keys[2], StartBallKey);
  EXPECT_EQ(keys[3], StartBallKey);
  EXPECT_EQ(state.patienceCount, 0);
}

TEST_F(ComputerTest, WithoutAChoiceItStartsABallOrRotatesRowAAfterAFailedStart) {
  const struct {
    const char* name;
    std::int16_t ballsToWin;
    std::string rowG;  // the computer's balls, if any
    std::int16_t startSearchColumn;
    std::int16_t key;
  } cases[] = {
      {"fewer balls than needed", 2, EmptyDownRow, 1, StartBallKey},
      {"fewer balls, after a start in column 10", 2, EmptyDownRow, 11, RowAKey},
      {"fewer balls, after a refused start", 1, EmptyDownRow, 0, RowAKey},
      {"enough balls, all in row G", 2, ">r >. >r >. >. >. >. >. >. >.", 4, StartBallKey},
      {"enough balls, all in row G, after a refused start", 2, ">r >. >r >. >. >. >. >. >. >.", 0,
       RowAKey},
  };
  for (const auto& c : cases) {
    Limits(c.ballsToWin);
    SetBoard({EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
              c.rowG});
    state.startSearchColumn = c.startSearchColumn;
    state.patienceCount = 0;
    ChooseComputerMove();
    EXPECT_EQ(state.moveKey, c.key) << c.name;
    EXPECT_EQ(state.startSearchColumn, 1) << c.name;
    EXPECT_EQ(state.patienceCount, 0) << c.name << ": other moves leave it alone";
  }
}

TEST_F(ComputerTest, ItStartsInTheFirstOpenColumnFromItsSearchColumn) {
  // Open: columns 3, 5 and 10 (column 2 opens up but holds a ball).
  SetBoard({"v. ^g ^. >. ^. <. v. v. v. ^.", EmptyDownRow, EmptyDownRow, EmptyDownRow, EmptyDownRow,
            EmptyDownRow, EmptyDownRow});
  std::vector<int> columns;
  for (int k = 0; k < 4; ++k) {
    std::int16_t column = -1;
    state.moveKey = 83;
    ChooseComputerColumn(column);
    EXPECT_EQ(state.moveKey, 0);
    columns.push_back(column);
  }
  EXPECT_EQ(columns, (std::vector<int>{3, 5, 10, 0}));
  EXPECT_EQ(state.startSearchColumn, 11) << "the search ran past column 10";
}

}  // namespace
}  // namespace pelloran
