// Power coins tossed in during play, and a full arena that takes no more.
#include "arena/coins.h"

#include <gtest/gtest.h>

#include "arena/state.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using CoinTest = ArenaTest;

// Counts by OccupantGrid alone, over rows 2 to 22 and columns 2 to 39, the cells inside the border
// ring.
int CountCoins() {
  int coins = 0;
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col) coins += state.OccupantGrid(row, col) == CoinValue;
  return coins;
}

TEST_F(CoinTest, AboutOneTossInFiveLandsACoin) {
  // The fixed seed makes the 500 tosses repeatable; one in five means about 100 coins, and the
  // limits leave 30 either way.
  SeedRandom(17);
  for (int i = 0; i < 500; ++i) TossCoin();
  const int coins = CountCoins();
  EXPECT_GT(coins, 70);
  EXPECT_LT(coins, 130);
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col)
      if (state.OccupantGrid(row, col) == CoinValue) {
        EXPECT_EQ(state.ValueGrid(row, col), CoinValue);
        EXPECT_EQ(Cell(row, col), "\u2219");
        EXPECT_EQ(Colours(row, col), "e0");
      }
}

TEST_F(CoinTest, AFullArenaTakesNoMoreCoins) {
  // PutObject writes the two grids and draws nothing, so a coin drawn by a later toss would show
  // as a change in row 12.
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col) PutObject(row, col, CoinValue);
  const std::string before = console.Row(12);
  for (int i = 0; i < 50; ++i) TossCoin();
  // 21 rows of 38 columns make 798 cells.
  EXPECT_EQ(CountCoins(), 798);
  EXPECT_EQ(console.Row(12), before);
}

TEST_F(CoinTest, FoodFeedsThePlayerAndTheOpponentsAlike) {
  state.playerEnergy = 100;
  EXPECT_TRUE(PlayerTakesFood(CoinValue));
  EXPECT_TRUE(PlayerTakesFood(PacketValue));
  EXPECT_FALSE(PlayerTakesFood(state.BarbValue));
  EXPECT_EQ(state.playerEnergy, 100 + 40 + 225);
  // A local record outside OpponentTable: the meal is credited to the record passed in, 100 + 225
  // = 325.
  Opponent opponent{100, 5, 5, 3};
  PutObject(5, 6, PacketValue);
  EXPECT_TRUE(OpponentEatsFood(opponent, PacketValue, 5, 6));
  EXPECT_EQ(opponent.energy, 325);
  EXPECT_EQ(state.OccupantGrid(5, 6), 0);
  EXPECT_EQ(state.ValueGrid(5, 6), 0);
  EXPECT_FALSE(OpponentEatsFood(opponent, state.TrapValue, 5, 6));
}

}  // namespace

}  // namespace gorvane
