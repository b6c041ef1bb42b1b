// Barbs, traps and grids on the arena: pick-up refunds whatever the wear, a used-up trap.
#include "arena/items.h"

#include <gtest/gtest.h>

#include "arena/opponents.h"
#include "arena/player.h"
#include "arena/state.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using ItemTest = ArenaTest;

TEST_F(ItemTest, PickUpRefundsDoNotDependOnTheCharge) {
  struct Case {
    float item, charge, refund;
    float* itemsLeft;
  };
  // OccupantGrid holds the kind of item and ValueGrid its remaining charge; the refund follows the
  // kind. A barb worn from 80 to 10 still pays 10, and a grid pays 20 at 70 or at 100.
  const Case cases[] = {{80, 80, 10, &state.barbsLeft},
                        {80, 10, 10, &state.barbsLeft},
                        {60, 60, 10, &state.trapsLeft},
                        {100, 70, 20, &state.gridsLeft},
                        {100, 100, 20, &state.gridsLeft}};
  for (const Case& c : cases) {
    *c.itemsLeft = 4;
    state.playerEnergy = 300;
    state.OccupantGrid(12, 21) = c.item;
    state.ValueGrid(12, 21) = c.charge;
    EXPECT_TRUE(PickUpItem(c.item, 12, 21));
    EXPECT_EQ(state.playerEnergy, 300 + c.refund) << c.item << "/" << c.charge;
    EXPECT_EQ(*c.itemsLeft, 5) << c.item << "/" << c.charge;
    EXPECT_EQ(state.OccupantGrid(12, 21), 0);
    EXPECT_EQ(state.ValueGrid(12, 21), 0);
  }
  EXPECT_FALSE(PickUpItem(CoinValue, 12, 21));
  EXPECT_FALSE(PickUpItem(PlayerCode, 12, 21));
}

TEST_F(ItemTest, AGridTouchedThreeTimesIsPickedUpWithTheFullRefund) {
  PutOpponent(1, 10, 10, 500, 3);
  PutObject(10, 11, state.GridValue);
  // Each contact wears the grid by 10, so three leave 100 - 30 = 70, and the opponent stays
  // blocked at (10,10).
  for (int i = 0; i < 3; ++i) MoveOpponent(1);
  ASSERT_EQ(state.ValueGrid(10, 11), 70);
  PutPlayer(10, 12);
  // Heading 7 is left, from (10,12) onto the worn grid at (10,11).
  state.heading = 7;
  state.playerEnergy = 1000;
  StepPlayer(10, 12);
  // The step costs 5 and the grid refunds 20, so 1000 becomes 1015.
  EXPECT_EQ(state.playerEnergy, 1000 - 5 + 20);
  EXPECT_EQ(state.gridsLeft, 11);
}

TEST_F(ItemTest, ATrapTouchedOnceIsGoneAndCannotBePickedUp) {
  PutOpponent(1, 10, 10, 500, 3);
  PutObject(10, 11, state.TrapValue);
  MoveOpponent(1);
  // The trap takes 200 and the step onto its cell 1 more, leaving 299.
  EXPECT_EQ(state.OpponentTable[1].energy, 500 - 200 - 1);
  EXPECT_EQ(state.OccupantGrid(10, 11), 1) << "the opponent stepped onto the spent trap";
  PutPlayer(12, 12);
  state.OccupantGrid(11, 11) = 0;
  state.heading = 8;
  state.playerEnergy = 1000;
  StepPlayer(12, 12);
  EXPECT_EQ(state.trapsLeft, 10);
}

TEST_F(ItemTest, ADroppedItemPickedUpAndDroppedAgainLiesWithItsFullValue) {
  PutPlayer(12, 20);
  PutObject(12, 21, state.BarbValue);
  state.ValueGrid(12, 21) = 30;  // worn
  state.heading = 3;
  StepPlayer(12, 20);
  // The first step took the barb up, which makes eleven; the one dropped now brings the stock back
  // to ten.
  state.keyCode = 'B';
  ActOnKey();
  // The player has to leave (12,21) before the dropped barb can be seen there, with its full value
  // and not the worn 30.
  StepPlayer(12, 21);
  EXPECT_EQ(state.OccupantGrid(12, 21), state.BarbValue);
  EXPECT_EQ(state.ValueGrid(12, 21), state.BarbValue);
  EXPECT_EQ(state.barbsLeft, 10);
}

}  // namespace

}  // namespace gorvane
