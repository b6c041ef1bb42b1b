// The opponents: look-ahead sums on a hand-built grid, heading choice and its ties, the step,
// feeding, items, meetings, birth and death.
#include "arena/opponents.h"

#include <gtest/gtest.h>

#include "arena/state.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

// Fixes the two inputs of ChooseHeading, the random start of its scan and the eight sums, so that
// each choice can be worked out by hand. Headings run clockwise from 1, up, through 3, right, and
// 5, down, to 8, up-left; 0 means none.
struct OpponentTest : ArenaTest {
  // The first draws after the power-on state and these seeds start the heading scan at:
  // seed 4 -> 3, seed 6 -> 4, seed 10 -> 6, seed 0 -> 8 (worked from the generator's formula).
  static void StartScanAt(int seed) { SeedRandom(seed); }

  // Writes the sums straight into the state, so a heading can be tested without laying out a grid
  // for LookAhead. Index 0 is not a heading.
  static void SetSums(std::array<float, 9> sums) { state.LookAheadSum = sums; }
};

TEST_F(OpponentTest, LookAheadAddsThreeCellsPerHeading) {
  PutObject(9, 10, 40);  // up: a coin, then a trail of 2 and one of -1
  state.ValueGrid(8, 10) = 2;
  state.ValueGrid(7, 10) = -1;
  PutObject(9, 11, 80);           // up-right: a barb
  state.ValueGrid(10, 11) = 225;  // right: a packet and the player's trail further on
  state.ValueGrid(10, 13) = 20;
  state.ValueGrid(11, 11) = state.ValueGrid(12, 12) = state.ValueGrid(13, 13) = 100;  // down-right
  state.ValueGrid(11, 9) = state.ValueGrid(12, 8) = state.ValueGrid(13, 7) = -1;      // down-left
  state.ValueGrid(8, 8) = PlayerCode;                                                 // up-left
  LookAhead(10, 10);
  // Each sum adds ValueGrid over the next three cells in that direction: up is 40 + 2 - 1 = 41,
  // right is 225 + 0 + 20 = 245. Only values count, since most of these cells have no occupant.
  const std::array<float, 9> want = {0, 41, 80, 245, 300, 0, -3, 0, 234};
  for (int h = 1; h <= 8; ++h) EXPECT_EQ(state.LookAheadSum[h], want[h]) << "heading " << h;

  // Scan from 3: the 300 of heading 4 is over the cap, nothing else beats 245.
  Opponent opponent{100, 10, 10, 0};
  // With no current heading the scan starts at 3, whose 245 is under the cap of 250 and above the
  // 234 of heading 8.
  StartScanAt(4);
  ChooseHeading(opponent);
  EXPECT_EQ(opponent.heading, 3);
}

TEST_F(OpponentTest, GuardsGiveMinus40AndEdgesReadTheBorderRing) {
  struct Case {
    int r, c;
    std::array<float, 9> want;
  };
  // The field is empty, so what is not 0 comes from a guard or the ring. At (2,2) the five
  // headings toward the top and left edges are guarded; at (3,3), one cell further in, the same
  // five read -10 from the ring. Between rows 19 and 20 only heading 4 changes, from 0 to the
  // guard's -40.
  const Case cases[] = {
      {2, 2, {0, -40, -40, 0, 0, 0, -40, -40, -40}},
      {22, 39, {0, 0, -15, -15, -40, -15, -15, 0, 0}},
      {20, 10, {0, 0, 0, 0, -40, 0, 0, 0, 0}},
      {19, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {3, 3, {0, -10, -10, 0, 0, 0, -10, -10, -10}},
  };
  for (const Case& c : cases) {
    LookAhead(c.r, c.c);
    for (int h = 1; h <= 8; ++h) {
      EXPECT_EQ(state.LookAheadSum[h], c.want[h]) << c.r << "," << c.c << " heading " << h;
    }
  }
}

TEST_F(OpponentTest, HeadingChoiceKeepsTheEarlierOfEqualSums) {
  struct Case {
    int seed;
    float heading;
    std::array<float, 9> sums;
    float want;
  };
  // The scan begins at the seeded heading, and a later sum must be strictly greater to win. With
  // 10 at headings 5 and 7, a start at 3 meets 5 first, while a start at 6 meets 7 first. A
  // current heading brings its own sum as the one to beat, wherever the scan begins.
  const Case cases[] = {
      // No heading yet: the random start, which nothing beats.
      {4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
      {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 8},
      // Two equal better sums: the first one after the start wins.
      {4, 0, {0, 0, 0, 0, 0, 10, 0, 10, 0}, 5},
      {10, 0, {0, 0, 0, 0, 0, 10, 0, 10, 0}, 7},
      // A current heading keeps a tie.
      {6, 2, {0, 5, 5, 5, 5, 5, 5, 5, 5}, 2},
      // Strictly better and below the cap, step by step along the scan.
      {4, 1, {0, 5, 0, 249, 0, 0, 0, 0, 100}, 3},
      // A sum of 250 or more is never chosen...
      {4, 1, {0, 0, 0, 0, 0, 0, 300, 250, 0}, 1},
      // ... and while the current heading's own sum is that high, nothing replaces it.
      {4, 2, {0, 0, 260, 0, 249, 0, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    // The starts listed for the seeds were worked out from this state, so it is restored for each
    // case; draws made by an earlier case must not carry over.
    StartConsole(console.host);  // the power-on random state
    StartScanAt(c.seed);
    SetSums(c.sums);
    Opponent opponent{100, 10, 10, c.heading};
    ChooseHeading(opponent);
    EXPECT_EQ(opponent.heading, c.want) << "seed " << c.seed << " heading " << c.heading;
  }
}

TEST_F(OpponentTest, AFreeTargetIsEnteredAndLeavesATrail) {
  PutOpponent(1, 10, 10, 100, 3);
  state.ValueGrid(10, 11) = 20;  // the player's trail draws it on
  MoveOpponent(1);
  EXPECT_EQ(state.OpponentTable[1].col, 11);
  // Moving onto a free cell costs 1, and the cell entered then carries the new energy, 99, as its
  // value.
  EXPECT_EQ(state.OpponentTable[1].energy, 99);
  EXPECT_EQ(state.OccupantGrid(10, 10), 0);
  EXPECT_EQ(state.ValueGrid(10, 10), 2) << "20 - 1, held at the trail ceiling";
  EXPECT_EQ(state.OccupantGrid(10, 11), 1);
  EXPECT_EQ(state.ValueGrid(10, 11), 99);
  EXPECT_EQ(Cell(10, 10), " ");
  EXPECT_EQ(Cell(10, 11), "\u00a7");
  EXPECT_EQ(Colours(10, 11), "c0");
  EXPECT_EQ(state.OpponentTable[1].heading, 3);
}

TEST_F(OpponentTest, FoodIsEatenAndTheCellEntered) {
  struct Case {
    float food, energyAfter;
  };
  // The meal is added and the step still costs 1: 100 + 40 - 1 = 139 and 100 + 225 - 1 = 324.
  for (const Case& c : {Case{40, 139}, Case{225, 324}}) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    PutOpponent(1, 10, 10, 100, 3);
    PutObject(10, 11, c.food);
    MoveOpponent(1);
    EXPECT_EQ(state.OpponentTable[1].energy, c.energyAfter) << c.food;
    EXPECT_EQ(state.OccupantGrid(10, 11), 1) << c.food;
    EXPECT_EQ(state.ValueGrid(10, 11), c.energyAfter) << c.food;
    EXPECT_EQ(state.ValueGrid(10, 10), -1) << "the eaten cell read 0, so the trail is -1";
  }
}

// A barb of charge 80 and a grid of charge 100, touched until used up: the opponent is blocked
// (no step cost) until the last contact, when it steps onto the cell.
TEST_F(OpponentTest, BarbsAndGridsWearDownOverSeveralContacts) {
  struct Case {
    float item, energy, harm;
    int contacts;
  };
  // Every contact wears the item by 10, so a charge of 80 lasts 8 contacts and one of 100 lasts
  // 10. The barb costs 20 a contact: 500 - 8 x 20 - 1 = 339 at the end. The grid costs 40: 1000 -
  // 10 x 40 - 1 = 599.
  for (const Case& c : {Case{80, 500, 20, 8}, Case{100, 1000, 40, 10}}) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    PutOpponent(1, 10, 10, c.energy, 3);
    PutObject(10, 11, c.item);
    for (int i = 1; i < c.contacts; ++i) {
      // A blocked opponent has heading 0 and scans afresh from a random start; the changing seed
      // varies that start, and the item's positive value must win from each.
      SeedRandom(i);
      MoveOpponent(1);
      ASSERT_EQ(state.OpponentTable[1].col, 10) << c.item << " contact " << i;
      ASSERT_EQ(state.OpponentTable[1].heading, 0) << "blocked";
      ASSERT_EQ(state.OpponentTable[1].energy, c.energy - i * c.harm);
      ASSERT_EQ(state.ValueGrid(10, 11), c.item - 10 * i);
      ASSERT_EQ(state.OccupantGrid(10, 11), c.item);
    }
    // The last contact uses up the remaining charge of 10, so in the same move the opponent enters
    // the cell and pays the step.
    MoveOpponent(1);
    EXPECT_EQ(state.OpponentTable[1].col, 11) << c.item;
    EXPECT_EQ(state.OpponentTable[1].energy, c.energy - c.contacts * c.harm - 1) << c.item;
    EXPECT_EQ(state.OccupantGrid(10, 11), 1) << c.item;
  }
}

TEST_F(OpponentTest, ATrapHitsOnceAndAWeakOpponentDiesBesideIt) {
  struct Case {
    float energy;
    bool survives;
  };
  // The trap takes 200 and the step 1, so 202 leaves 1 and lives, while 201 leaves exactly 0,
  // which counts as dead.
  for (const Case& c : {Case{202, true}, Case{201, false}, Case{150, false}}) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    state.liveOpponents = 0;
    PutOpponent(1, 10, 10, c.energy, 3);
    PutObject(10, 11, 60);
    // PutObject does not draw, so the trap is printed by hand; the check below needs a glyph that
    // the death could leave behind.
    SetColour(14, 4);
    MoveCursor(10, 11);
    PrintText(state.trapGlyph);
    MoveOpponent(1);
    if (c.survives) {
      EXPECT_EQ(state.OpponentTable[1].energy, 1);
      EXPECT_EQ(state.OccupantGrid(10, 11), 1);
      EXPECT_EQ(state.liveOpponents, 1);
      continue;
    }
    // The step's cost is taken even though the opponent dies on its old cell: 150 - 201 = -51.
    EXPECT_EQ(state.OpponentTable[1].energy, c.energy - 201) << c.energy;
    EXPECT_EQ(state.OccupantGrid(10, 11), 0) << "the trap is used up";
    EXPECT_EQ(state.ValueGrid(10, 11), 0);
    EXPECT_EQ(Cell(10, 11), "\u21a8") << "its glyph stays";
    EXPECT_EQ(Cell(10, 10), "+");
    EXPECT_EQ(state.OccupantGrid(10, 10), 0);
    EXPECT_EQ(state.ValueGrid(10, 10), 58) << "the trap's value - 2";
    EXPECT_EQ(state.liveOpponents, 0);
    EXPECT_EQ(state.OpponentTable[1].col, 10);
  }
}

TEST_F(OpponentTest, OnlyTheMoverGainsWhenTwoMeet) {
  PutOpponent(1, 10, 10, 500, 3);
  PutOpponent(2, 10, 11, 100);
  MoveOpponent(1);
  // A meeting adds 30 to the mover and costs no step, as it does not leave its cell.
  EXPECT_EQ(state.OpponentTable[1].energy, 530);
  EXPECT_EQ(state.OpponentTable[1].col, 10);
  EXPECT_EQ(state.OpponentTable[1].heading, 0);
  // The mover's new energy is written as the value of the other's cell, whose occupant and record
  // stay as they were. That cell's value therefore no longer matches opponent 2's energy of 100.
  EXPECT_EQ(state.ValueGrid(10, 11), 530);
  EXPECT_EQ(state.OpponentTable[2].energy, 100);
  EXPECT_EQ(state.OccupantGrid(10, 11), 2);
  EXPECT_EQ(state.OccupantGrid(10, 10), 1);
}

TEST_F(OpponentTest, HeldByTheFrameAnOpponentMeetsItself) {
  PutOpponent(1, 2, 10, 100, 1);
  // The guard gives the three upward headings -40, and these cells put the other five at -100 or
  // less. Heading 1 is then kept, as its equals do not beat it.
  for (int col = 9; col <= 11; ++col) state.ValueGrid(3, col) = -100;  // make everything else worse
  state.ValueGrid(2, 9) = state.ValueGrid(2, 11) = -100;
  LookAhead(2, 10);
  ASSERT_LT(state.LookAheadSum[3], -40);
  ASSERT_LT(state.LookAheadSum[7], -40);
  MoveOpponent(1);
  // Its target is its own cell, so it is treated as a meeting: 100 + 30, written back to (2,10).
  EXPECT_EQ(state.OpponentTable[1].energy, 130);
  EXPECT_EQ(state.ValueGrid(2, 10), 130);
  EXPECT_EQ(state.OpponentTable[1].row, 2);
  EXPECT_EQ(state.OpponentTable[1].heading, 0);
}

TEST_F(OpponentTest, BirthNeedsMoreThan1000AndAFreeRecord) {
  struct Case {
    float energy, slots;
    bool birth;
  };
  // The meeting's 30 comes first: 970 becomes exactly 1000 and gives no birth, 971 becomes 1001
  // and does. Record 25 is the last that can be taken, so 24 slots leave room for one more and 25
  // leave none, whatever the energy.
  const Case cases[] = {{970, 2, false}, {971, 2, true}, {1500, 25, false}, {971, 24, true}};
  for (const Case& c : cases) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    state.OpponentTable = {};
    state.liveOpponents = 0;
    PutOpponent(1, 10, 10, c.energy, 3);
    PutOpponent(2, 10, 11, 100);
    // Set after PutOpponent, which would raise a smaller count; the records between stay empty and
    // the live count stays at 2.
    state.opponentSlots = c.slots;
    const float live = state.liveOpponents;
    MoveOpponent(1);
    if (!c.birth) {
      EXPECT_EQ(state.OpponentTable[1].energy, c.energy + 30) << c.energy << " " << c.slots;
      EXPECT_EQ(state.opponentSlots, c.slots);
      EXPECT_EQ(state.liveOpponents, live);
      continue;
    }
    const int m = static_cast<int>(c.slots) + 1;
    // The parent is set to 400 and the newborn gets 100; the rest of the 1001 is lost.
    EXPECT_EQ(state.OpponentTable[1].energy, 400);
    EXPECT_EQ(state.ValueGrid(10, 11), 1001) << "the meeting value was written before the birth";
    EXPECT_EQ(state.opponentSlots, m);
    EXPECT_EQ(state.liveOpponents, live + 1);
    const Opponent& newborn = state.OpponentTable[m];
    EXPECT_EQ(newborn.energy, 100);
    // The newborn's cell is drawn at random, so its position is read from the new record before
    // the grids and the screen are checked.
    const int row = static_cast<int>(newborn.row), col = static_cast<int>(newborn.col);
    EXPECT_EQ(state.OccupantGrid(row, col), m);
    EXPECT_EQ(state.ValueGrid(row, col), 100);
    EXPECT_EQ(Cell(row, col), "\u00a7");
    EXPECT_EQ(Colours(row, col), "94") << "light blue on red until it moves";
    EXPECT_EQ(state.OpponentTable[1].col, 10) << "the parent stays blocked";
  }
}

// No free cell for a newborn: the meeting happens, the birth does not, and nothing waits for a
// cell to come free.
TEST_F(OpponentTest, AFullArenaHasNoRoomForANewborn) {
  for (int row = 2; row <= 22; ++row) {
    // Only the occupants are filled in; the values stay 0, so the 100 of opponent 2 is what draws
    // opponent 1 to the right.
    for (int col = 2; col <= 39; ++col) state.OccupantGrid(row, col) = CoinValue;  // worth 0 here
  }
  // Placed after the fill, so that the two opponents replace the coins on their cells.
  PutOpponent(1, 10, 10, 990, 3);
  PutOpponent(2, 10, 11, 100);
  const float live = state.liveOpponents;
  const std::string screenBefore = console.Row(10);
  MoveOpponent(1);
  // 990 + 30 = 1020 is enough for a birth, but the drop to 400 comes only with a newborn.
  EXPECT_EQ(state.OpponentTable[1].energy, 1020) << "the parent keeps what it gained";
  EXPECT_EQ(state.ValueGrid(10, 11), 1020);
  EXPECT_EQ(state.OpponentTable[1].col, 10) << "still blocked by the one it met";
  EXPECT_EQ(state.opponentSlots, 2);
  EXPECT_EQ(state.liveOpponents, live);
  EXPECT_EQ(state.OpponentTable[3].energy, 0) << "no record was taken";
  for (int row = 2; row <= 22; ++row) {
    for (int col = 2; col <= 39; ++col) {
      EXPECT_NE(Colours(row, col), "94") << "a newborn drawn at " << row << "," << col;
    }
  }
  EXPECT_EQ(console.Row(10), screenBefore);
}

TEST_F(OpponentTest, ANewbornFirstMovesInTheNextTurn) {
  PutOpponent(1, 10, 10, 990, 3);
  PutOpponent(2, 10, 11, 100, 3);
  PutObject(10, 12, 40);  // opponent 2 heads for a coin
  RunOpponentTurn();
  ASSERT_EQ(state.opponentSlots, 3);
  // A copy, not a reference, because the second turn changes the record it is compared with.
  const Opponent before = state.OpponentTable[3];
  EXPECT_EQ(state.OpponentTable[2].col, 12);
  // A step would have cost 1, so an untouched 100 shows that the record added during this turn was
  // not played in it.
  EXPECT_EQ(before.energy, 100);
  RunOpponentTurn();
  const Opponent& after = state.OpponentTable[3];
  // Where the newborn lies is random, so a changed energy, row or column is each accepted as a
  // sign of its turn.
  EXPECT_TRUE(after.energy != 100 || after.row != before.row || after.col != before.col)
      << "it took its first turn";
}

TEST_F(OpponentTest, DeadRecordsAreSkippedAndAnExhaustedPlayerEndsThePhase) {
  PutOpponent(1, 10, 10, 100, 3);
  PutOpponent(2, 16, 20, 100, 3);
  // Only the record is emptied; opponent 1 stays on the grids, and its unchanged column shows that
  // the turn goes by energy.
  state.OpponentTable[1].energy = 0;
  RunOpponentTurn();
  EXPECT_EQ(state.OpponentTable[1].col, 10);
  EXPECT_EQ(state.OpponentTable[2].col, 21);
  // At 0 the player counts as exhausted, so opponent 2, which moved from column 20 to 21 a moment
  // ago, gets no second move.
  state.playerEnergy = 0;
  RunOpponentTurn();
  EXPECT_EQ(state.OpponentTable[2].col, 21) << "the phase ended after record 1";
}

TEST_F(OpponentTest, AnOpponentThatCatchesThePlayerFightsAndMayDieThere) {
  PutPlayer(10, 11);
  state.playerEnergy = 50;
  PutOpponent(1, 10, 10, 600, 3);
  PutOpponent(2, 14, 10, 100, 3);
  RunOpponentTurn();
  // 600 energy takes 24 exchanges of 25, so the player ends at 50 - 600 = -550 while the opponent
  // reaches exactly 0 and dies.
  EXPECT_EQ(state.playerEnergy, -550);
  EXPECT_EQ(state.OpponentTable[1].energy, 0);
  EXPECT_EQ(state.carriedEnergy, 100);
  // PutOpponent counted two; the death in the fight takes one off.
  EXPECT_EQ(state.liveOpponents, 1);
  EXPECT_EQ(Cell(10, 10), "+");
  EXPECT_EQ(state.OccupantGrid(10, 10), 0);
  EXPECT_EQ(state.ValueGrid(10, 10), -2) << "the player's cell read 0 before its first step";
  EXPECT_EQ(state.OccupantGrid(10, 11), PlayerCode);
  EXPECT_EQ(state.OpponentTable[2].col, 10) << "the exhausted player ended the phase";
  EXPECT_EQ(console.Row(24), std::string(40, ' '));
}

}  // namespace

}  // namespace gorvane
