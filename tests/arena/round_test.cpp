// Whole rounds on the headless host, driven below the introduction: a round played by keys
// against golden screens, Esc, a full arena, and the round cycle's bookkeeping.
#include "arena/round.h"

#include <gtest/gtest.h>

#include <iostream>

#include "arena/round_setup.h"
#include "arena/start_up.h"
#include "arena/state.h"
#include "console/headless/screen_dump.h"
#include "modules/keys.h"
#include "modules/toolkit.h"
#include "tests/arena/arena_fixture.h"
#include "tests/arena/golden_screens.h"

namespace gorvane {

namespace {

// Start-up as the program does it (the clock at 12:00:00 seeds 0), without the introduction.
struct RoundTest : ArenaTest {
  RoundTest() {
    ResetToolkit();
    StartUpGorvane();
  }
  // One tick with this key waiting (none for an empty text).
  static void Tick(const std::string& key = "") {
    if (!key.empty()) TypeKey(key);
    RunTick();
  }
};

TEST_F(RoundTest, StartUpSwitchesTo40ColumnsWithTheTextsBuilt) {
  EXPECT_EQ(TextColumns(), 40);
  EXPECT_EQ(state.creditsColour, 7);
  EXPECT_EQ(state.soundSwitch, 2);
  EXPECT_EQ(state.inventoryTemplate, " <B>arbs: ##  <T>raps: ##  <G>rids: ##");
  EXPECT_EQ(state.doubleSideFrame.size(), 40u);
  EXPECT_EQ(Model().tones.music.mode, MusicMode::Background);
}

// Moves, drops, Tab and Shift+Tab, Space and Esc; the screens are checked by hand against the
// rules (see the commit that added them).
TEST_F(RoundTest, ARoundPlayedByKeys) {
  SetUpRound();
  ExpectArenaGolden("round_set_up", ScreenDump(Model()));
  const std::string up = Extended(72), down = Extended(80), left = Extended(75),
                    right = Extended(77), pgDn = Extended(81), home = Extended(71);
  Tick(right);
  Tick();
  Tick("b");
  Tick();
  Tick(down);
  Tick("\t");
  Tick("t");
  Tick(pgDn);
  Tick("g");
  Tick(left);
  Tick(" ");
  Tick(Extended(15));  // Shift+Tab
  ExpectArenaGolden("round_after_keys", ScreenDump(Model()));
  Tick(up);
  Tick(home);
  Tick("\x1b");
  EXPECT_EQ(state.keyCode, EscKey);
  EXPECT_FALSE(RoundGoesOn());
  ExpectArenaGolden("round_after_esc", ScreenDump(Model()));
}

TEST_F(RoundTest, TabRestartsTheTickWithoutMovingAnybody) {
  SetUpRound();
  const float energy = state.playerEnergy;
  const Opponent first = state.OpponentTable[1];
  state.heading = 0;
  TypeKey("\t");
  TypeKey("\t");
  TypeKey("\t");
  TypeKey(Extended(80));
  RunTick();
  EXPECT_FLOAT_EQ(state.paceInterval, 0.34f);
  EXPECT_EQ(state.heading, 5) << "the fourth key of the same tick";
  EXPECT_EQ(state.playerEnergy, energy - 5);
  EXPECT_NE(
      state.OpponentTable[1].energy + state.OpponentTable[1].row * 100 + state.OpponentTable[1].col,
      first.energy + first.row * 100 + first.col)
      << "one opponent turn after the step";
  EXPECT_EQ(console.Row(24).substr(31, 8), "[ 0.340]");
}

// Opponents frozen in place (alive for the round, dead for their turn) so that nothing frees a
// cell: every coin toss meets a full arena and lands nothing, and the round still ends.
TEST_F(RoundTest, AnArenaFullOfCoinsStillEndsNormally) {
  SetUpRound();
  for (Opponent& opponent : state.OpponentTable) opponent.energy = 0;
  for (int row = 2; row <= 22; ++row)
    for (int col = 2; col <= 39; ++col)
      if (state.OccupantGrid(row, col) == 0) PutObject(row, col, CoinValue);
  state.heading = 0;
  state.soundSwitch = 2;
  const int counter = state.coinPlacementCounter;
  const std::string middle = console.Row(12);
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_EQ(state.coinPlacementCounter, counter) << "no coin was placed";
  EXPECT_EQ(console.Row(12), middle);
  Tick("\x1b");
  EXPECT_FALSE(RoundGoesOn());
}

TEST_F(RoundTest, TheRoundGoesOnUntilEscExhaustionOrNoOpponent) {
  struct Case {
    std::int16_t key;
    float energy, live;
    bool goesOn;
  };
  const Case cases[] = {{0, 1, 1, true},   {EscKey, 500, 3, false}, {0, 0, 3, false},
                        {0, -5, 3, false}, {0, 500, 0, false},      {32, 0.5f, 1, true}};
  for (const Case& c : cases) {
    state.keyCode = c.key;
    state.playerEnergy = c.energy;
    state.liveOpponents = c.live;
    EXPECT_EQ(RoundGoesOn(), c.goesOn) << c.key << " " << c.energy << " " << c.live;
  }
}

// PlayRound from a key script: the set-up takes about 14.5 s, so the keys wait 16 s.
TEST(WholeRound, EscEndsTheRoundAfterItsTickAndBlanksTheStatusRows) {
  ResetGorvaneState();
  ResetToolkit();
  HeadlessConsole console("wait:16 Right Right Esc");
  StartUpGorvane();
  EXPECT_FALSE(PlayRound());
  EXPECT_EQ(state.heading, 3);
  EXPECT_EQ(console.Row(24), std::string(40, ' '));
  EXPECT_EQ(console.Row(25), std::string(40, ' '));
  EXPECT_EQ(state.keyCode, EscKey);
}

TEST(WholeRound, ARoundRunsToItsNaturalEndWithoutKeys) {
  ResetGorvaneState();
  ResetToolkit();
  HeadlessConsole console;
  StartUpGorvane();
  state.soundSwitch = 0;
  state.heading = 0;
  EXPECT_TRUE(PlayRound());
  EXPECT_TRUE(state.playerEnergy <= 0 || state.liveOpponents <= 0);
  std::cout << "natural end after " << console.Seconds() << " s: energy " << state.playerEnergy
            << ", " << state.liveOpponents << " opponents alive\n";
  EXPECT_EQ(console.Row(24), std::string(40, ' '));
}

}  // namespace

}  // namespace gorvane
