// The player's turn: the key table, Tab and Shift+Tab, the clamped step with sliding, step
// costs, pick-ups, drops and the trail.
#include "arena/player.h"

#include <gtest/gtest.h>

#include "arena/state.h"
#include "modules/keys.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using PlayerTest = ArenaTest;

TEST_F(PlayerTest, SteeringKeysSetTheHeading) {
  struct Case {
    std::int16_t code;
    float heading;
  };
  const Case cases[] = {{SpaceKey, 0}, {UpKey, 1},  {PgUpKey, 2}, {RightKey, 3}, {PgDnKey, 4},
                        {DownKey, 5},  {EndKey, 6}, {LeftKey, 7}, {HomeKey, 8}};
  for (const Case& c : cases) {
    state.heading = 5;
    // The heading before the key must differ from the one expected, or a key that did nothing
    // would pass. Only the case that expects 5 needs the other start value.
    if (c.heading == 5) state.heading = 1;
    state.keyCode = c.code;
    EXPECT_FALSE(ActOnKey()) << c.code;
    EXPECT_EQ(state.heading, c.heading) << c.code;
  }
}

TEST_F(PlayerTest, OtherKeysLeaveTheHeadingAndCostNothing) {
  const std::int16_t codes[] = {0, 27, 'x', '7', 13, 255 + 59};
  for (std::int16_t code : codes) {
    state.heading = 4;
    state.keyCode = code;
    EXPECT_FALSE(ActOnKey()) << code;
    EXPECT_EQ(state.heading, 4) << code;
    EXPECT_EQ(state.keyCode, code) << "only backslash is turned into no key";
  }
  // Checked once after the loop: the energy is not reset between codes, so a charge by any one of
  // them would show here.
  EXPECT_EQ(state.playerEnergy, 2000);
  EXPECT_EQ(state.pendingDrop, " ");
}

TEST_F(PlayerTest, BackslashCountsAsNoKey) {
  state.keyCode = '\\';
  EXPECT_FALSE(ActOnKey());
  EXPECT_EQ(state.keyCode, 0);
}

TEST_F(PlayerTest, DropKeysCostEnergyAndMakeTheItemPending) {
  struct Case {
    std::int16_t code;
    float cost;
    // Pointers into the state let one loop check three different counters and glyphs. They are
    // read when the check runs, so they show what ActOnKey has just changed.
    float* itemsLeft;
    const std::string* glyph;
  };
  const Case cases[] = {
      {'B', 20, &state.barbsLeft, &state.barbGlyph}, {'b', 20, &state.barbsLeft, &state.barbGlyph},
      {'T', 10, &state.trapsLeft, &state.trapGlyph}, {'t', 10, &state.trapsLeft, &state.trapGlyph},
      {'G', 30, &state.gridsLeft, &state.gridGlyph}, {'g', 30, &state.gridsLeft, &state.gridGlyph}};
  for (const Case& c : cases) {
    state.playerEnergy = 500;
    *c.itemsLeft = 10;
    // Cleared for each case, so that a glyph left by the case before cannot pass for this one's.
    state.pendingDrop = " ";
    state.keyCode = c.code;
    EXPECT_FALSE(ActOnKey());
    EXPECT_EQ(state.playerEnergy, 500 - c.cost) << char(c.code);
    EXPECT_EQ(*c.itemsLeft, 9) << char(c.code);
    EXPECT_EQ(state.pendingDrop, *c.glyph) << char(c.code);
    // With none left the key still costs its energy and drops nothing.
    *c.itemsLeft = 0;
    state.pendingDrop = " ";
    EXPECT_FALSE(ActOnKey());
    // The same key code is still set, so this is a second press. For a barb the energy goes 500,
    // 480, 460, while the count stays at 0 and does not go negative.
    EXPECT_EQ(state.playerEnergy, 500 - 2 * c.cost) << char(c.code);
    EXPECT_EQ(*c.itemsLeft, 0) << char(c.code);
    EXPECT_EQ(state.pendingDrop, " ") << char(c.code);
  }
}

TEST_F(PlayerTest, TabAndShiftTabChangeThePaceWithinItsBounds) {
  state.keyCode = TabKey;
  // True means that the key was a pace change and the turn has to read another key; the steering
  // and drop keys return false.
  EXPECT_TRUE(ActOnKey());
  EXPECT_FLOAT_EQ(state.paceInterval, 0.38f);
  EXPECT_EQ(state.showPace, 1);
  state.paceInterval = 0.4f;
  // ActOnKey leaves the Tab code in place, so each call acts as one more Tab of 0.02.
  for (int i = 0; i < 20; ++i) ActOnKey();
  EXPECT_EQ(state.paceInterval, 0.0f) << "twenty Tabs from 0.4 end just below 0, held at 0";
  ActOnKey();
  EXPECT_EQ(state.paceInterval, 0.0f);
  state.keyCode = ShiftTabKey;
  state.paceInterval = 0.99f;
  state.showPace = 0;
  EXPECT_TRUE(ActOnKey());
  // 0.99 + 0.02 would be 1.01, so the upper bound of 1 takes hold.
  EXPECT_EQ(state.paceInterval, 1.0f);
  EXPECT_EQ(state.showPace, 1);
}

// Steps from a start cell with a heading: where the player ends and what it cost.
TEST_F(PlayerTest, StepsAreClampedAndSlideAlongTheFrame) {
  struct Case {
    int row, col;
    float heading;
    int wantRow, wantCol;
    bool moved;
  };
  // Headings run clockwise from 1 (up) to 8 (up and left), and 0 stands still. Row and column are
  // clamped separately: from 2,20 heading 2 keeps row 2 but still reaches column 21. From 2,2
  // heading 8 can change neither, so there is no move and no cost.
  const Case cases[] = {
      {12, 20, 1, 11, 20, true}, {12, 20, 2, 11, 21, true},  {12, 20, 3, 12, 21, true},
      {12, 20, 4, 13, 21, true}, {12, 20, 5, 13, 20, true},  {12, 20, 6, 13, 19, true},
      {12, 20, 7, 12, 19, true}, {12, 20, 8, 11, 19, true},  {12, 20, 0, 12, 20, false},
      {2, 20, 1, 2, 20, false},  {2, 20, 2, 2, 21, true},    {22, 20, 5, 22, 20, false},
      {22, 20, 6, 22, 19, true}, {12, 39, 3, 12, 39, false}, {12, 39, 4, 13, 39, true},
      {12, 2, 8, 11, 2, true},   {2, 2, 8, 2, 2, false},     {22, 39, 4, 22, 39, false},
  };
  for (const Case& c : cases) {
    // The case before left the player's code on its end cell, which must not be found by this
    // step.
    state.OccupantGrid = {};
    PutPlayer(c.row, c.col);
    state.heading = c.heading;
    state.playerEnergy = 1000;
    EXPECT_EQ(StepPlayer(c.row, c.col), c.moved) << c.row << "," << c.col << " h" << c.heading;
    EXPECT_EQ(state.playerRow, c.wantRow) << c.row << "," << c.col << " h" << c.heading;
    EXPECT_EQ(state.playerCol, c.wantCol) << c.row << "," << c.col << " h" << c.heading;
    EXPECT_EQ(state.playerEnergy, c.moved ? 995 : 1000)
        << c.row << "," << c.col << " h" << c.heading;
  }
}

TEST_F(PlayerTest, AStepLeavesTheTrailAndRedrawsTheStatusRows) {
  PutPlayer(12, 20);
  state.heading = 3;
  ASSERT_TRUE(StepPlayer(12, 20));
  EXPECT_EQ(state.OccupantGrid(12, 20), 0);
  EXPECT_EQ(state.ValueGrid(12, 20), 20);
  EXPECT_EQ(state.OccupantGrid(12, 21), PlayerCode);
  EXPECT_EQ(state.ValueGrid(12, 21), PlayerCode);
  EXPECT_EQ(Cell(12, 20), " ");
  EXPECT_EQ(Cell(12, 21), "\u03a9");
  EXPECT_EQ(Colours(12, 21), "f0");
  EXPECT_EQ(console.Row(24).substr(0, 16), " ENERGY: 1,995  ");
  EXPECT_EQ(Colours(24, 2), "f0");
  EXPECT_EQ(console.Row(25), " <B>arbs: 10  <T>raps: 10  <G>rids: 10  ");
}

TEST_F(PlayerTest, TheEnergyLineTurnsRedBelow200AndShowsItsSign) {
  PutPlayer(12, 20);
  state.heading = 3;
  // The step costs 5, so 204 becomes 199, the first whole number below the limit of 200.
  state.playerEnergy = 204;
  StepPlayer(12, 20);
  EXPECT_EQ(console.Row(24).substr(0, 15), " ENERGY:   199 ");
  EXPECT_EQ(Colours(24, 2), "c0");
  state.playerEnergy = -40;
  // The first step ended on column 21, so this one starts there. It takes -40 to -45, and the
  // minus sign is shown behind the digits.
  StepPlayer(12, 21);
  EXPECT_EQ(console.Row(24).substr(0, 15), " ENERGY:    45-");
}

TEST_F(PlayerTest, WhatTheStepFinds) {
  struct Case {
    float occupant;
    float energyAfter;  // from 1000, after the step cost of 5
    float barbs, traps, grids;
  };
  // Each result is 1000 - 5 plus what the cell gives, so a packet ends at 1000 - 5 + 225 = 1220.
  // The occupant code selects the case, and for barbs, traps and grids one item is also added to
  // the stock.
  const Case cases[] = {
      {80, 1005, 11, 10, 10},   // barb picked up: +10
      {60, 1005, 10, 11, 10},   // trap picked up: +10
      {100, 1015, 10, 10, 11},  // grid picked up: +20
      {40, 1035, 10, 10, 10},   // power coin: +40
      {225, 1220, 10, 10, 10},  // energy packet: +225
      {234, 995, 10, 10, 10},   // the player's own code: nothing
      {-3, 995, 10, 10, 10},    // anything else: nothing
  };
  for (const Case& c : cases) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    state.barbsLeft = state.trapsLeft = state.gridsLeft = 10;
    PutPlayer(12, 20);
    state.OccupantGrid(12, 21) = c.occupant;
    // Only the value grid shows the wear, here 70 in place of 100. The refund follows the occupant
    // code, so it is still 20.
    state.ValueGrid(12, 21) = c.occupant == 100 ? 70 : c.occupant;  // a worn grid refunds in full
    state.playerEnergy = 1000;
    state.heading = 3;
    StepPlayer(12, 20);
    EXPECT_EQ(state.playerEnergy, c.energyAfter) << c.occupant;
    EXPECT_EQ(state.barbsLeft, c.barbs) << c.occupant;
    EXPECT_EQ(state.trapsLeft, c.traps) << c.occupant;
    EXPECT_EQ(state.gridsLeft, c.grids) << c.occupant;
    EXPECT_EQ(state.OccupantGrid(12, 21), PlayerCode) << c.occupant;
    EXPECT_EQ(state.ValueGrid(12, 21), PlayerCode) << c.occupant;
  }
}

TEST_F(PlayerTest, TheItemRaisedAfterABigWinIsStillRecognised) {
  // Item codes are state, not constants. With the starting values 100 means a grid, so a step that
  // compared against fixed numbers would take this barb for one.
  state.BarbValue = 100;  // two big wins: barb 100, grid 140
  state.GridValue = 140;
  PutPlayer(12, 20);
  PutObject(12, 21, 100);
  state.heading = 3;
  StepPlayer(12, 20);
  EXPECT_EQ(state.barbsLeft, 11);
  EXPECT_EQ(state.gridsLeft, 10);
  // 2000 - 5 + 10: the refund is that of a barb, not the 20 of a grid.
  EXPECT_EQ(state.playerEnergy, 2005);
}

TEST_F(PlayerTest, APendingDropIsLeftOnTheCellJustLeft) {
  struct Case {
    std::int16_t key;
    float value;
    std::string glyph;
    std::string colours;
  };
  const Case cases[] = {
      {'b', 80, "\u263c", "a4"}, {'t', 60, "\u21a8", "e4"}, {'g', 100, "\u2592", "f2"}};
  for (const Case& c : cases) {
    state.OccupantGrid = {};
    PutPlayer(12, 20);
    state.keyCode = c.key;
    ActOnKey();
    // The drop key only makes the item pending. It reaches the grids when the player leaves the
    // cell, so the step has to succeed for the checks below to mean anything.
    state.heading = 5;
    ASSERT_TRUE(StepPlayer(12, 20));
    EXPECT_EQ(state.OccupantGrid(12, 20), c.value);
    EXPECT_EQ(state.ValueGrid(12, 20), c.value) << "no trail over a dropped item";
    EXPECT_EQ(Cell(12, 20), c.glyph);
    EXPECT_EQ(Colours(12, 20), c.colours);
    EXPECT_EQ(state.OccupantGrid(13, 20), PlayerCode);
    // The drop is used up by one step; if it stayed pending, the next step would leave a second
    // item without a key press.
    EXPECT_EQ(state.pendingDrop, " ");
  }
}

TEST_F(PlayerTest, TrapThenGridBeforeMovingDropsOnlyTheGrid) {
  PutPlayer(12, 20);
  state.keyCode = 'T';
  ActOnKey();
  state.keyCode = 'G';
  ActOnKey();
  // There is room for one pending item, so the grid replaces the trap. The trap's 10 energy and
  // its place in the stock are not given back.
  EXPECT_EQ(state.playerEnergy, 2000 - 10 - 30);
  EXPECT_EQ(state.trapsLeft, 9);
  EXPECT_EQ(state.gridsLeft, 9);
  state.heading = 3;
  StepPlayer(12, 20);
  EXPECT_EQ(state.OccupantGrid(12, 20), state.GridValue);
}

TEST_F(PlayerTest, StandingStillKeepsTheDropPending) {
  PutPlayer(12, 20);
  state.keyCode = 'B';
  ActOnKey();
  // Space sets heading 0, so the step below does not leave the cell and has nowhere to put the
  // barb.
  state.keyCode = SpaceKey;
  ActOnKey();
  EXPECT_FALSE(StepPlayer(12, 20));
  EXPECT_EQ(state.pendingDrop, state.barbGlyph);
  EXPECT_EQ(state.OccupantGrid(12, 20), PlayerCode);
}

TEST_F(PlayerTest, SteppingBackOntoAJustDroppedBarbPicksItUp) {
  PutPlayer(12, 20);
  state.keyCode = 'B';
  ActOnKey();
  state.heading = 3;
  StepPlayer(12, 20);
  state.heading = 7;
  StepPlayer(12, 21);
  // 20 for the drop, 5 for each of two steps, and 10 back for the pick-up leave 1980. The stock
  // goes from 10 to 9 and back to 10.
  EXPECT_EQ(state.playerEnergy, 2000 - 20 - 5 - 5 + 10);
  EXPECT_EQ(state.barbsLeft, 10);
  EXPECT_EQ(state.OccupantGrid(12, 20), PlayerCode);
  EXPECT_EQ(state.ValueGrid(12, 21), 20) << "the trail";
}

TEST_F(PlayerTest, TheTurnReadsOneKeyAndTabStartsItOver) {
  PutPlayer(12, 20);
  state.heading = 3;
  TypeKey("\t");
  TypeKey("\t");
  TypeKey(Extended(80));  // Down
  TypeKey(Extended(75));  // Left: left for the next tick
  // One call takes three keys from the queue: each Tab lowers the pace by 0.02 and makes the turn
  // read again, and Down then ends the reading. Left stays queued.
  RunPlayerTurn();
  EXPECT_FLOAT_EQ(state.paceInterval, 0.36f);
  EXPECT_EQ(state.keyCode, DownKey);
  EXPECT_EQ(state.heading, 5);
  EXPECT_EQ(state.playerRow, 13);
  EXPECT_EQ(state.playerCol, 20);
  RunPlayerTurn();
  EXPECT_EQ(state.keyCode, LeftKey);
  EXPECT_EQ(state.playerCol, 19);
  // With the queue empty the key code becomes 0, but the heading of 7 set by Left is kept, so the
  // player moves on from column 19 to 18.
  RunPlayerTurn();
  EXPECT_EQ(state.keyCode, 0) << "no key waiting";
  EXPECT_EQ(state.playerCol, 18) << "the heading carries on";
}

TEST_F(PlayerTest, RunningIntoAnOpponentFightsAndTheyShareTheCell) {
  PutPlayer(12, 20);
  PutOpponent(1, 12, 21, 300);
  TypeKey(Extended(77));  // Right: a key this tick, so one exchange
  RunPlayerTurn();
  // 5 for the step and 25 for the one exchange, which takes the same 25 from the opponent: 300 to
  // 275.
  EXPECT_EQ(state.playerEnergy, 2000 - 5 - 25);
  EXPECT_EQ(state.OpponentTable[1].energy, 275);
  // The occupant grid has room for one code per cell, and the player's wins. The opponent's
  // position is then known only from its row and column in OpponentTable.
  EXPECT_EQ(state.OccupantGrid(12, 21), PlayerCode);
  EXPECT_EQ(state.OpponentTable[1].row, 12);
  EXPECT_EQ(state.OpponentTable[1].col, 21);
  EXPECT_EQ(Cell(12, 21), "\u03a9");
}

}  // namespace

}  // namespace gorvane
