// The end of a round: outcomes and adjustments, the score, best and top scores, and the
// question to compete again.
#include "arena/end_of_round.h"
#include <ostream>

#include <fstream>
#include <sstream>

#include "arena/scoring.h"
#include "arena/screens.h"
#include "tests/arena_screens/screen_test.h"
#include "tests/support/test_folder.h"

namespace gorvane {

namespace {

struct OutcomeCase {
  const char* name;
  // Opponents left and no energy is a defeat, while no opponents and some energy is a win. With
  // neither opponents nor energy there is no message and nothing is adjusted. A win with only 100
  // left also passes without a message.
  float live, energy, carried, slotsBefore;
  float slotsAfter, trap, barb, grid;
  int column;           // of the message left on row 23, 0 for none
  const char* message;  // on row 23
  int warbles;
};

// Names the case in test output.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// ScreenTest supplies the fixture and WithParamInterface only adds the parameter. TestWithParam
// would bring in a second ::testing::Test base, which GoogleTest does not allow for.
class Outcome : public ScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, MessagesAndAdjustments) {
  const OutcomeCase& c = GetParam();
  Start();
  state.soundSwitch = 2;
  state.liveOpponents = c.live;
  state.playerEnergy = c.energy;
  state.carriedEnergy = c.carried;
  state.opponentSlots = c.slotsBefore;
  SetColour(15, 0);
  AnnounceOutcome();
  EXPECT_EQ(state.opponentSlots, c.slotsAfter) << c.name;
  EXPECT_EQ(state.TrapValue, c.trap) << c.name;
  EXPECT_EQ(state.BarbValue, c.barb) << c.name;
  EXPECT_EQ(state.GridValue, c.grid) << c.name;
  // The whole row is compared, so the longer second defeat message must cover the first
  // completely: it spans columns 6 to 36, and the first spans 7 to 33. Any rest of the first would
  // fail the case.
  if (c.column > 0) {
    EXPECT_EQ(Row(23), PlainRow({{c.column, c.message}})) << c.name;
  } else {
    EXPECT_EQ(Row(23), PlainRow({})) << c.name;
  }
  EXPECT_EQ(Row(24), PlainRow({})) << c.name;
  EXPECT_EQ(TonesAt(2700), c.warbles) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Outcome,
    ::testing::Values(
        // Both defeats: the second message over the first, two opponents fewer.
        OutcomeCase{"out of energy, 8 left", 8, 0, 200, 10, 8, 60, 80, 100, 6,
                    " YOU HAVE FAILED YOUR MISSION! ", 1},
        OutcomeCase{"out of energy, 7 left", 7, -5, 295, 10, 9, 60, 80, 100, 7,
                    " YOU'VE RUN OUT OF ENERGY! ", 1},
        OutcomeCase{"big win", 0, 1500, 1700, 10, 11, 70, 90, 120, 12, " CONGRATULATIONS! ", 0},
        OutcomeCase{"big win at the most opponents", 0, 1500, 1700, 25, 25, 70, 90, 120, 12,
                    " CONGRATULATIONS! ", 0},
        OutcomeCase{"win carrying 1000", 0, 800, 1000, 10, 10, 60, 80, 100, 12,
                    " CONGRATULATIONS! ", 0},
        OutcomeCase{"win with 100 left", 0, 100, 300, 10, 10, 60, 80, 100, 0, "", 0},
        OutcomeCase{"no one left, no energy", 0, 0, 500, 10, 10, 60, 80, 100, 0, "", 0}));

// The 8-left defeat shows "The Drummelkites have won!" for 4 s, then blanks row 24.
TEST_F(ScreenTest, FailedMissionShowsTheDrummelkitesHaveWonThenBlanksIt) {
  Start();
  state.liveOpponents = 9;
  state.playerEnergy = 0;
  AnnounceOutcome();
  // The two defeat messages account for 2 s each and the text on row 24 for 4 s. Only the colour
  // of the blanked row is checked here; the Outcome cases check that its text is gone.
  EXPECT_GE(console->Seconds(), 2 + 2 + 4);
  EXPECT_TRUE(AllAttributes(24, 1, 40, "f0"));
}

struct ScoreCase {
  const char* name;
  // The carried energy already includes the kills at 100 each: 1500 left and 2 kills make 1700.
  // ScoreRound adds the unused items and the pace bonus to it and leaves the sum in the same
  // field, so the score is also what the player carries on.
  float live, energy, carried, traps, barbs, grids, pace;
  float score;
};

// Names the case in test output.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class Score : public ScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Score, WonRoundsAreScoredWithTheRaisedItemValues) {
  const ScoreCase& c = GetParam();
  Start();
  state.liveOpponents = c.live;
  state.playerEnergy = c.energy;
  state.carriedEnergy = c.carried;
  state.trapsLeft = c.traps;
  state.barbsLeft = c.barbs;
  state.gridsLeft = c.grids;
  state.paceInterval = c.pace;
  // This must come before ScoreRound because it raises the item values after a big win. In the
  // first case the old values of 60, 80 and 100 would give 600 + 800 + 1000 + 1700 + 25 = 4125
  // instead of 4525.
  AnnounceOutcome();
  ScoreRound();
  EXPECT_FLOAT_EQ(state.carriedEnergy, c.score) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Score,
    ::testing::Values(
        // 2 kills and 1500 left: values 70/90/120, 700 + 1700 + 900 + 1200 + 25.
        ScoreCase{"example", 0, 1500, 1700, 10, 10, 10, 0.4f, 4525},
        ScoreCase{"pace 0 scores as 0.02", 0, 1500, 1700, 10, 10, 10, 0, 5000},
        ScoreCase{"pace 0.02", 0, 1500, 1700, 10, 10, 10, 0.02f, 5000},
        ScoreCase{"pace 1", 0, 1500, 1700, 10, 10, 10, 1, 4510},
        ScoreCase{"pace 0.38 leaves a fraction", 0, 1500, 1700, 10, 10, 10, 0.38f, 4526.3158f},
        // 60 x 2 + 1000 + 0 + 100 x 5 + 20, no raise at 1000 carried.
        ScoreCase{"items used", 0, 800, 1000, 2, 0, 5, 0.5f, 1640},
        ScoreCase{"no congratulations, still scored", 0, 50, 350, 10, 10, 10, 0.4f, 2775},
        ScoreCase{"capped", 0, 98000, 99000, 10, 10, 10, 0.4f, 99999},
        ScoreCase{"capped at pace 0", 0, 98000, 99000, 10, 10, 10, 0, 99999},
        ScoreCase{"no energy left: not scored", 0, 0, 500, 10, 10, 10, 0.4f, 500},
        ScoreCase{"lost: not scored", 3, -30, 270, 10, 10, 10, 0.4f, 270}));

// The bonus is not simply limited to 500. A pace of 1e-7 is treated like 0 and scored as 0.02, but
// one just under 0.02 is divided as it is. The last case tells the two apart, since 500.000755 is
// about 25 float steps above 500 and EXPECT_FLOAT_EQ accepts no more than four.
TEST(PaceBonus, TenOverThePaceWithPace0ScoredAsTheFastestStep) {
  const struct {
    float pace, bonus;
  } cases[] = {{0, 500},
               {1e-7f, 500},
               {0.02f, 500},
               {0.04f, 250},
               {0.4f, 25},
               {1, 10},
               // 19 Tabs from 0.4 leave 0.0199999698 in single precision: 10 / it by hand.
               {0.0199999698f, 500.000755f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PaceBonus(c.pace), c.bonus) << c.pace;
}

struct ScoreLineCase {
  float score;
  const char* line;
};

TEST_F(ScreenTest, ScoreLineUsesItsSixPlaceTemplate) {
  // The six places include the comma and a minus, which stands in front here and not behind as on
  // the status rows. 99,999 just fits, which is also where ScoreRound caps a score. The half in
  // 2826.5 goes up to 2,827; rounding to the even neighbour would give 2,826.
  const ScoreLineCase cases[] = {{500, " Score:    500"},
                                 {4525, " Score:  4,525"},
                                 {99999, " Score: 99,999"},
                                 {-120, " Score:   -120"},
                                 {2826.5f, " Score:  2,827"}};
  for (const ScoreLineCase& c : cases) {
    Start();
    state.topScore = state.bestScore = 99999;  // no new best: nothing else changes
    state.carriedEnergy = c.score;
    ShowScores();
    EXPECT_EQ(Row(24).substr(0, 14), c.line) << c.score;
  }
}

TEST_F(ScreenTest, NewTopScoreIsStoredAndBlinksWhileTheTopLineShowsThePreviousOne) {
  Start();
  state.topScore = 2725;
  state.carriedEnergy = 4525;
  ShowScores();
  EXPECT_EQ(Row(24), PlainRow({{1, " Score:  4,525"}, {21, " Best Score:  4,525"}}));
  // The top score has been overwritten by the time the test looks, so this line depends on the old
  // value kept in previousTop.
  EXPECT_EQ(Row(1), PlainRow({{12, "[ Top Score:  2,725 ]"}}));
  EXPECT_TRUE(AllAttributes(24, 1, 14, "a0"));
  EXPECT_TRUE(AllAttributes(24, 21, 39, "c8"));
  EXPECT_TRUE(AllAttributes(1, 12, 32, "90"));
  EXPECT_EQ(state.bestScore, 4525);
  EXPECT_EQ(state.topScore, 4525);
  EXPECT_EQ(state.previousTop, 2725);
  // The file holds the plain number without the comma of the screen, then a space and CR LF. The
  // date and time come from the clock the test runs on.
  EXPECT_EQ(ReadWholeFile(folder / "GORVANE.TOP"), "01-01-2000, 12:00:00, 4525 \r\n");
}

TEST_F(ScreenTest, ScoreEqualToTheTopScoreDoesNotRewriteTheFile) {
  Start();
  // The old date is the evidence: a rewrite would store the same 4525, but with the date of the
  // test's clock.
  const std::string old = "12-31-1999, 23:59:59, 4525 \r\n";
  std::ofstream(folder / "GORVANE.TOP", std::ios::binary) << old;
  state.topScore = 4525;
  state.carriedEnergy = 4525;
  ShowScores();
  EXPECT_EQ(ReadWholeFile(folder / "GORVANE.TOP"), old);
  EXPECT_EQ(state.bestScore, 4525);
  // The best score ends at 4,525 here too, yet it is drawn in a0 and not c8. The blinking colour
  // therefore marks a score above the top score, and a tie does not earn it.
  EXPECT_TRUE(AllAttributes(24, 21, 39, "a0"));
  EXPECT_EQ(Row(1), PlainRow({{12, "[ Top Score:  4,525 ]"}}));
}

TEST_F(ScreenTest, NewBestBelowTheTopScoreIsShownButNotStored) {
  Start();
  state.topScore = 9000;
  // 4000 lies between the two records, so it replaces the best score and leaves the top score and
  // the file alone.
  state.bestScore = 1000;
  state.carriedEnergy = 4000;
  ShowScores();
  EXPECT_EQ(state.bestScore, 4000);
  EXPECT_EQ(state.topScore, 9000);
  EXPECT_FALSE(std::filesystem::exists(folder / "GORVANE.TOP"));
  EXPECT_EQ(Row(24), PlainRow({{1, " Score:  4,000"}, {21, " Best Score:  4,000"}}));
}

TEST_F(ScreenTest, ScoreBelowTheBestKeepsTheBest) {
  Start();
  state.topScore = state.bestScore = 6000;
  state.carriedEnergy = 4000;
  ShowScores();
  EXPECT_EQ(state.bestScore, 6000);
  EXPECT_EQ(Row(24), PlainRow({{1, " Score:  4,000"}, {21, " Best Score:  6,000"}}));
}

TEST_F(ScreenTest, FirstScoreAboveZeroCreatesTheFile) {
  Start();
  state.carriedEnergy = 300;
  ShowScores();
  EXPECT_EQ(ReadWholeFile(folder / "GORVANE.TOP"), "01-01-2000, 12:00:00, 300 \r\n");
  EXPECT_EQ(Row(1), PlainRow({{12, "[ Top Score:      0 ]"}}));
}

// Enter counts as yes and Esc as no, while keys that are no answer, such as Up and F2, are passed
// over until one is. Only a yes raises the carried energy to 2000; after a no, 1500 stays 1500.
// The limit itself needs no raise, so exactly 2000 is already announced as "your score", while
// 1999.5 becomes 2000.
struct AgainCase {
  const char* keys;
  float carriedBefore;
  bool again;
  float carriedAfter;
  const char* continuation;
};

// Names the case in test output.
void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.keys << " with " << c.carriedBefore; }

class CompeteAgain : public ScreenTest, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(CompeteAgain, YesOrEnterContinuesWithAtLeast2000) {
  const AgainCase& c = GetParam();
  Start(c.keys);
  state.carriedEnergy = c.carriedBefore;
  EXPECT_EQ(AskToCompeteAgain(), c.again);
  EXPECT_EQ(state.carriedEnergy, c.carriedAfter);
  if (c.again) {
    EXPECT_EQ(Row(24), PlainRow({{3, std::string(" You will continue with ") + c.continuation}}));
    EXPECT_EQ(Row(25), PlainRow({{3, "       as your energy level."}}));
  } else {
    // The question is 35 characters long. Stopping there leaves out the echoed answer, which
    // differs between the keys.
    EXPECT_EQ(Row(25).substr(0, 35), "Do you want to compete again (Y/n)?");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, CompeteAgain,
                         ::testing::Values(AgainCase{"Enter", 1500, true, 2000, " 2000"},
                                           AgainCase{"y", 1999.5f, true, 2000, " 2000"},
                                           AgainCase{"Y", 2000, true, 2000, "your score"},
                                           AgainCase{"y", 4525, true, 4525, "your score"},
                                           AgainCase{"n", 1500, false, 1500, ""},
                                           AgainCase{"Esc", 4525, false, 4525, ""},
                                           AgainCase{"Up F2 N", 4525, false, 4525, ""}));

TEST_F(ScreenTest, CompeteAgainQuestionClearsTheRowAndEchoesTheAnswer) {
  Start("n");
  MoveCursor(25, 1);
  // This text fills 38 columns, one more than the question with its answer. Without clearing the
  // row first, its last digit would remain in column 38 and the comparison of the whole row would
  // fail.
  PrintText(" <B>arbs: 10  <T>raps: 10  <G>rids: 10");
  AskToCompeteAgain();
  EXPECT_EQ(Row(25), PlainRow({{1, "Do you want to compete again (Y/n)? N"}}));
  // Columns 1 to 28 hold the question up to the word "again"; the colour of the choice and the
  // answer behind it is not checked.
  EXPECT_TRUE(AllAttributes(25, 1, 28, "e0"));
}

TEST_F(ScreenTest, OpponentSlotsAreAtLeastFiveBeforeTheQuestionEvenWhenQuitting) {
  // The minimum only lifts: 3 and 4 become 5, and larger counts pass unchanged up to 25, the most
  // that a win can reach.
  const struct { float before, after; } cases[] = {{3, 5}, {4, 5}, {5, 5}, {12, 12}, {25, 25}};
  for (const auto& c : cases) {
    Start("n");
    state.opponentSlots = c.before;
    AskToCompeteAgain();
    EXPECT_EQ(state.opponentSlots, c.after) << c.before;
  }
}

// Lost twice over from 6 opponents: 6 - 2 = 4, raised to 5.
TEST_F(ScreenTest, DoubleDefeatFromSixLeavesFiveOpponents) {
  Start("n");
  state.opponentSlots = 6;
  state.liveOpponents = 8;
  state.playerEnergy = 0;
  state.carriedEnergy = 0;
  // This runs the whole sequence, because the order matters: the defeat takes its two opponents
  // first and the question applies the minimum afterwards. The other way round, 6 would pass the
  // minimum and end at 4. The false result is the "n" answer handed back to the caller.
  EXPECT_FALSE(RunEndOfRound());
  EXPECT_EQ(state.opponentSlots, 5);
}

}  // namespace

}  // namespace gorvane
