// The round set-up: the border ring, what is placed, the state it leaves, its status rows, its
// pace, the flushed keyboard and the coin counter that runs on across rounds.
#include "arena/round_setup.h"

#include <gtest/gtest.h>

#include "arena/player.h"
#include "arena/state.h"
#include "modules/toolkit.h"
#include "modules/waits.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using RoundSetUpTest = ArenaTest;

TEST_F(RoundSetUpTest, TheBorderRingIsWrittenInTwoPasses) {
  state.ValueGrid = {};
  WriteBorderRing();
  struct Case {
    int row, col;
    float want;
  };
  const Case cases[] = {
      {0, 0, -10},  {-1, 0, -5},   {0, -1, -10}, {-1, -1, -5},  {-1, 42, -5}, {0, 41, -10},
      {12, -1, -5}, {12, 0, -10},  {12, 41, -5}, {12, 42, -10}, {-1, 12, -5}, {0, 12, -10},
      {24, 12, -5}, {25, 12, -10}, {24, 41, -5}, {25, 41, -10}, {24, -3, -5}, {-3, -1, -5},
      {1, 1, 0},    {1, 20, 0},    {23, 40, 0},  {12, 1, 0},    {12, 40, 0},  {12, 20, 0},
      {26, 0, 0},   {12, 43, 0},   {-3, -3, 0},  {-2, 12, 0},   {12, -2, 0},  {24, 43, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(state.ValueGrid(c.row, c.col), c.want) << c.row << "," << c.col;
}

TEST_F(RoundSetUpTest, BuildsAFreshArenaAndTheStatusRows) {
  state.opponentSlots = 10;
  state.carriedEnergy = 2000;
  state.liveOpponents = 3;
  state.OccupantGrid(5, 5) = CoinValue;  // left over from a round before
  state.pendingDrop = state.barbGlyph;
  ResetToolkit();
  PaceTick(40, 0);
  const double start = console.Seconds();
  SetUpRound();
  // 1 s, 8 s, ten waits of a quarter second (covering the 2 s), 3 s, each rounded up to the
  // next clock tick of 1/18.2 s.
  EXPECT_GT(console.Seconds() - start, 14.5);
  EXPECT_LT(console.Seconds() - start, 15.0);

  int packets = 0, coins = 0, players = 0, opponents = 0;
  for (int row = 0; row <= 23; ++row) {
    for (int col = 0; col <= 40; ++col) {
      const float code = state.OccupantGrid(row, col);
      if (code == 0) continue;
      ASSERT_TRUE(row >= 2 && row <= 22 && col >= 2 && col <= 39) << row << "," << col;
      if (code == PacketValue) ++packets;
      if (code == CoinValue) ++coins;
      if (code == PlayerCode) ++players;
      if (code >= 1 && code <= 10) {
        ++opponents;
        const Opponent& opponent = state.OpponentTable[static_cast<int>(code)];
        EXPECT_EQ(opponent.energy, 100);
        EXPECT_EQ(opponent.row, row);
        EXPECT_EQ(opponent.col, col);
        EXPECT_EQ(state.ValueGrid(row, col), 100);
        EXPECT_EQ(Cell(row, col), "\u00a7");
        EXPECT_EQ(Colours(row, col), "c0");
      }
      if (code == PacketValue || code == CoinValue) {
        EXPECT_EQ(state.ValueGrid(row, col), code);
      }
    }
  }
  EXPECT_EQ(packets, 10);
  EXPECT_EQ(coins, 40);
  EXPECT_EQ(opponents, 10);
  EXPECT_EQ(players, 1);
  EXPECT_EQ(state.liveOpponents, 10);
  EXPECT_EQ(state.OccupantGrid(state.playerRow, state.playerCol), PlayerCode);
  EXPECT_EQ(state.ValueGrid(state.playerRow, state.playerCol), 0)
      << "unseen until the player's first step";
  EXPECT_EQ(Cell(state.playerRow, state.playerCol), "\u03a9");
  EXPECT_EQ(state.playerEnergy, 2000);
  EXPECT_EQ(state.carriedEnergy, 0);
  EXPECT_EQ(state.barbsLeft, 10);
  EXPECT_EQ(state.trapsLeft, 10);
  EXPECT_EQ(state.gridsLeft, 10);
  EXPECT_EQ(state.pendingDrop, " ");
  EXPECT_EQ(state.ValueGrid(0, 0), -10);

  EXPECT_EQ(
      console.Row(1), "\u2554" + [] {
        std::string fill;
        for (int i = 0; i < 38; ++i) fill += "\u2550";
        return fill;
      }() + "\u2557");
  EXPECT_EQ(Colours(1, 1), "e0");
  EXPECT_EQ(Cell(12, 1), "\u2551");
  EXPECT_EQ(Cell(12, 40), "\u2551");
  EXPECT_EQ(Cell(23, 1), "\u255a");
  EXPECT_EQ(Cell(23, 40), "\u255d");
  EXPECT_EQ(console.Row(24), " ENERGY: 2,000                          ");
  EXPECT_EQ(console.Row(25), " <B>arbs: 10  <T>raps: 10  <G>rids: 10  ");
  EXPECT_EQ(console.Attributes(24).substr(0, 4), "f0f0");
  EXPECT_FALSE(Model().cursor.visible);
}

TEST_F(RoundSetUpTest, KeysTypedAheadAreThrownAway) {
  state.opponentSlots = 5;
  TypeKey(Extended(77));
  TypeKey("b");
  SetUpRound();
  state.heading = 0;
  RunPlayerTurn();
  EXPECT_EQ(state.keyCode, 0);
  EXPECT_EQ(state.barbsLeft, 10);
}

TEST_F(RoundSetUpTest, WithMoreOpponentsThePlacementTakesLonger) {
  state.opponentSlots = 25;
  PaceTick(40, 0);
  const double start = console.Seconds();
  SetUpRound();
  EXPECT_GT(console.Seconds() - start, 1 + 8 + 25 * 0.25 + 3);
  EXPECT_EQ(state.liveOpponents, 25);
}

// The coin counter is never reset: 40 coins a round, every third one sounds.
TEST_F(RoundSetUpTest, TheCoinCounterRunsOnAcrossRounds) {
  state.soundSwitch = 2;
  PlayMusic("MB");
  state.opponentSlots = 5;
  SetUpRound();
  EXPECT_EQ(state.coinPlacementCounter, 1);
  SetUpRound();
  EXPECT_EQ(state.coinPlacementCounter, 2);

  // The next round's first coin plays the coin-toss jingle: after the ten packet tones.
  console.host.toneLog.clear();
  SetUpRound();
  EXPECT_EQ(state.coinPlacementCounter, 0);
  const auto& tones = console.host.toneLog;
  ASSERT_GE(tones.size(), 20u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_GE(tones[i].frequency_hz, 2 + 2 + 150) << "packet tone " << i;
    EXPECT_LE(tones[i].frequency_hz, 22 + 39 + 150) << "packet tone " << i;
  }
  const double e = tones[10].frequency_hz - 1700;
  EXPECT_GE(e, 40);
  EXPECT_LE(e, 610);
  EXPECT_EQ(tones[11].frequency_hz, 1435 + e);
  EXPECT_EQ(tones[13].frequency_hz, 1440 + e);
  EXPECT_EQ(tones[19].frequency_hz, 1800 + e);
  // 40 coins from a counter of 2: jingles at coins 1, 4, ..., 40: fourteen of ten tones each,
  // beside 10 packet tones, 5 opponent tones and the player's.
  EXPECT_EQ(tones.size(), 10u + 14u * 10u + 5u + 1u);
}

}  // namespace

}  // namespace gorvane
