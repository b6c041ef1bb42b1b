// Contact combat: every fight outcome, the pitch value and its 16-bit limits, the exchange's
// tones and its 0.2 s pace.
#include "arena/combat.h"

#include <gtest/gtest.h>

#include "arena/state.h"
#include "modules/waits.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using CombatTest = ArenaTest;

TEST_F(CombatTest, PlayerStartedFights) {
  struct Case {
    const char* name;
    float player, opponent;
    std::int16_t key;
    float playerAfter, opponentAfter;
    bool killed;
  };
  // Each exchange takes 25 from both sides, and a kill here pays the player 100: 2000 - 4 x 25 +
  // 100 = 2000, and for equal energies 2000 - 80 x 25 + 100 = 100. A waiting key stops the fight
  // after one exchange, and so does a player who starts it at 0.
  const Case cases[] = {
      {"no key, a weak opponent", 2000, 100, 0, 2000, 0, true},
      {"a key this tick: one exchange", 2000, 100, 332, 1975, 75, false},
      {"equal energies", 2000, 2000, 0, 100, 0, true},
      {"already exhausted: still one exchange", 0, 100, 0, -25, 75, false},
      {"the player runs out first", 100, 500, 0, 0, 400, false},
  };
  for (const Case& c : cases) {
    state.liveOpponents = 1;
    state.carriedEnergy = 0;
    state.playerEnergy = c.player;
    state.keyCode = c.key;
    PutOpponent(1, 10, 11, c.opponent);
    // PutOpponent has just added one to the count; it goes back to 1 so that a kill must bring it
    // to 0.
    state.liveOpponents = 1;
    PlayerStartedFight(1);
    EXPECT_EQ(state.playerEnergy, c.playerAfter) << c.name;
    EXPECT_EQ(state.OpponentTable[1].energy, c.opponentAfter) << c.name;
    EXPECT_EQ(state.liveOpponents, c.killed ? 0 : 1) << c.name;
    EXPECT_EQ(state.carriedEnergy, c.killed ? 100 : 0) << c.name;
    EXPECT_EQ(console.Row(24), std::string(40, ' ')) << c.name;
  }
}

TEST_F(CombatTest, OpponentStartedFights) {
  struct Case {
    float player, opponent, playerAfter, opponentAfter;
    bool killed;
  };
  // The player can go below 0 here: 50 - 24 x 25 = -550. After 44 exchanges the second player
  // stands at exactly -1000, which is not yet below the limit, so a 45th follows. A kill adds 100
  // to carriedEnergy but, unlike in a fight the player starts, nothing to playerEnergy: 2000 - 100
  // = 1900.
  const Case cases[] = {
      {50, 600, -550, 0, true},        // 24 exchanges
      {100, 2000, -1025, 875, false},  // stops once the player is below -1000, after 45
      {2000, 100, 1900, 0, true},
  };
  for (const Case& c : cases) {
    state.OccupantGrid = {};
    state.ValueGrid = {};
    state.carriedEnergy = 0;
    state.playerEnergy = c.player;
    PutPlayer(10, 11);
    PutOpponent(1, 10, 10, c.opponent, 3);
    // PutOpponent fills the grids without drawing, so the glyph is printed by hand for the screen
    // check on a survivor.
    MoveCursor(10, 10);
    PrintText(state.opponentGlyph);
    OpponentStartedFight(1, 10, 10);
    EXPECT_EQ(state.playerEnergy, c.playerAfter) << c.player << " v " << c.opponent;
    EXPECT_EQ(state.OpponentTable[1].energy, c.opponentAfter) << c.player << " v " << c.opponent;
    EXPECT_EQ(state.carriedEnergy, c.killed ? 100 : 0);
    EXPECT_EQ(state.OccupantGrid(10, 10), c.killed ? 0 : 1);
    // A survivor's cell keeps the energy from before the fight, 2000 in the second case, while its
    // record already says 875.
    EXPECT_EQ(state.ValueGrid(10, 10), c.killed ? 0 : c.opponent);
    EXPECT_EQ(Cell(10, 10), c.killed ? " " : "\u00a7");
    EXPECT_EQ(console.Row(24), std::string(40, ' '));
  }
}

TEST_F(CombatTest, EveryExchangeTakesAtLeastAFifthOfASecondSoundOrNot) {
  for (float sound : {0.0f, 2.0f}) {
    state.soundSwitch = sound;
    PlayMusic("MB");
    state.playerEnergy = 2000;
    state.keyCode = 0;
    PutOpponent(1, 10, 11, 100);
    PaceTick(40, 0);  // a fresh pacing mark, as the tick before the fight leaves one
    const double start = console.Seconds();
    PlayerStartedFight(1);
    // 100 energy at 25 an exchange gives the four exchanges; the upper limit allows 0.06 s over
    // the pace for each.
    EXPECT_GE(console.Seconds() - start, 4 * 0.2) << "four exchanges, sound " << sound;
    EXPECT_LT(console.Seconds() - start, 4 * 0.2 + 4 * 0.06) << "sound " << sound;
  }
}

TEST(PitchValue, RoundsHalfToEvenAndHoldsAtThe16BitLimits) {
  struct Case {
    float energy, divisor;
    std::int16_t want;
  };
  // Ties go to the even number: 197.5 and 198.5 both give 198, and -102.5 gives -102. 200000 / 5 =
  // 40000 is held at 32767, while 163830 / 5 = 32766 passes unchanged just below the limit.
  const Case cases[] = {{1975, 10, 198},    {1985, 10, 198},      {2000, 5, 400},
                        {12.5, 5, 2},       {-1025, 10, -102},    {-1035, 10, -104},
                        {200000, 5, 32767}, {-400000, 5, -32768}, {163835, 5, 32767},
                        {163830, 5, 32766}};
  for (const Case& c : cases) {
    EXPECT_EQ(PitchValue(c.energy, c.divisor), c.want) << c.energy << " / " << c.divisor;
  }
}

TEST_F(CombatTest, TheExchangeSoundsEightTones) {
  struct Case {
    std::int16_t q;
    double firstHz;
  };
  // The first tone follows q + 100: 198 gives 298, a sum of 0 is raised to 60, and 32867 is held
  // at 32767. The other seven tones do not depend on q.
  for (const Case& c : {Case{198, 298}, Case{-100, 60}, Case{32767, 32767}}) {
    console.host.toneLog.clear();
    state.soundSwitch = 2;
    PlayMusic("MB");
    std::int16_t q = c.q;
    CombatSound(state.soundSwitch, q);
    ASSERT_EQ(console.host.toneLog.size(), 8u) << c.q;
    const double want[] = {c.firstHz, 124, 3200, 126, 3200, 130, 3200, 124};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(console.host.toneLog[i].frequency_hz, want[i]) << c.q << " tone " << i;
    }
    // A length of 0.3 clock ticks at 18.2 ticks a second, about 16.5 ms, counting the sound and
    // its silence together.
    EXPECT_NEAR(console.host.toneLog[0].sounding_s + console.host.toneLog[0].silent_s, 0.3 / 18.2,
                1e-6);
  }
  // The log still holds the eight tones of the last case, so it must be emptied before silence can
  // be checked.
  console.host.toneLog.clear();
  state.soundSwitch = 0;
  std::int16_t q = 198;
  CombatSound(state.soundSwitch, q);
  EXPECT_TRUE(console.host.toneLog.empty());
}

}  // namespace

}  // namespace gorvane
