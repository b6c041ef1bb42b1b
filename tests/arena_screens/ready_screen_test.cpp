// The round-start screen and "Are you ready".
#include "arena/ready_screen.h"
#include <ostream>

#include "tests/arena_screens/screen_test.h"

namespace gorvane {

namespace {

// Runs AskIfReady on a scripted headless console and checks its return value, the screen it
// leaves, the time it holds and its tones. Each test calls Start first, which builds the console
// and resets the state. The sound switch is set only after that, because Start puts it to 0.
struct ReadyCase {
  const char* keys;
  bool starts;
};

// Names the case in test output.
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.keys; }

class ReadyQuestion : public ScreenTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyQuestion, YesOrEnterStartsNOrEscLeaves) {
  const ReadyCase& c = GetParam();
  Start(c.keys);
  EXPECT_EQ(AskIfReady(), c.starts);
  EXPECT_EQ(Row(1), FrameTopRow());
  EXPECT_EQ(Row(5), RowOf({{18, "TODAY!"}}));
  EXPECT_EQ(Row(10), RowOf({{9, "You are pitted against"}}));
  EXPECT_EQ(Row(12), RowOf({{12, "the Drummelkites."}}));
  EXPECT_TRUE(AllAttributes(10, 9, 30, "e0"));
  // The bottom rows tell the two outcomes apart: a start leaves rows 24 and 25 blank in f0 across
  // all 40 cells, while leaving keeps the frame's bottom edge on row 25.
  if (c.starts) {
    EXPECT_EQ(Row(24), PlainRow({}));
    EXPECT_EQ(Row(25), PlainRow({}));
    EXPECT_TRUE(AllAttributes(24, 1, 40, "f0"));
    EXPECT_TRUE(AllAttributes(25, 1, 40, "f0"));
  } else {
    EXPECT_EQ(Row(25), FrameBottomRow());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadyQuestion,
                         ::testing::Values(ReadyCase{"Enter", true}, ReadyCase{"y", true},
                                           ReadyCase{"Y", true}, ReadyCase{"n", false},
                                           ReadyCase{"N", false}, ReadyCase{"Esc", false}));

TEST_F(ScreenTest, ReadyQuestionStandsOnRow22AfterTheHold) {
  Start("n");
  AskIfReady();
  EXPECT_EQ(Row(22), RowOf({{10, "Are you ready (Y/n)? N"}}));
  // Held until 2 s after the mark set at the start of the screen.
  EXPECT_GE(console->Seconds(), 2.0);
  // Start left the sound switch at 0, so not one tone may be logged.
  EXPECT_TRUE(console->host.toneLog.empty());
}

TEST_F(ScreenTest, ReadyScreenPlaysItsTuneWithTheSoundOn) {
  Start("n");
  state.soundSwitch = 2;
  AskIfReady();
  EXPECT_FALSE(console->host.toneLog.empty());
  EXPECT_FALSE(state.tuneText.empty());
}

}  // namespace

}  // namespace gorvane
