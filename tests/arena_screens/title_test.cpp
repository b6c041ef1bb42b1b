// The title screen and the sound question.
#include "arena/title.h"
#include <ostream>

#include "tests/arena_screens/screen_test.h"

namespace gorvane {

namespace {

struct GreetingCase {
  int row;
  int column;
  const char* text;
};

// The finished title: every greeting line in yellow at its place inside the frame.
TEST_F(ScreenTest, FinishedTitleShowsTheGreetingInYellowInsideTheFrame) {
  Start();
  ShowTitle();
  const GreetingCase lines[] = {
      {5, 10, "GREETINGS EARTHLING!"},
      {8, 7, "You have been teleconnected"},
      {10, 7, "to an arena designed to test"},
      {12, 7, "your worthiness to join the"},
      {14, 7, "Vellastrum."},
  };
  EXPECT_EQ(Row(1), FrameTopRow());
  EXPECT_EQ(Row(25), FrameBottomRow());
  for (const GreetingCase& line : lines) {
    EXPECT_EQ(Row(line.row), RowOf({{line.column, line.text}})) << "row " << line.row;
    const int last = line.column + static_cast<int>(std::string(line.text).size()) - 1;
    EXPECT_TRUE(AllAttributes(line.row, line.column, last, "e0")) << "row " << line.row;
  }
  for (int row : {2, 3, 4, 6, 24}) EXPECT_EQ(Row(row), RowOf({})) << "row " << row;
}

// The title's pace: 30 steps of at least 0.15 s and a hold of 2 s, on the virtual clock.
TEST_F(ScreenTest, TitleLastsAtLeastItsPacedStepsAndHold) {
  Start();
  ShowTitle();
  EXPECT_GE(console->Seconds(), 30 * 0.15 + 2);
}

// The storm's ticks sound while the switch starts on: one tick every eleventh spark.
TEST_F(ScreenTest, TitleTicksWhileTheSoundStartsOn) {
  Start();
  state.soundSwitch = 2;
  ShowTitle();
  // 30 + 30 x (30 + 4 x 25) = 3930 sparks; every eleventh ticks: 357 ticks.
  EXPECT_EQ(console->host.toneLog.size(), 357u);
}

struct SoundCase {
  const char* keys;
  float soundSwitch;
  bool goesOn;
  int warbleClicks;  // 2700 Hz tones of the alert warble
  const char* echo;  // what stands after the question on row 24
};

// Names the case in test output.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.keys; }

class SoundQuestion : public ScreenTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundQuestion, AnswerSetsTheSwitchAndEscLeaves) {
  const SoundCase& c = GetParam();
  Start(c.keys);
  EXPECT_EQ(AskAboutSound(), c.goesOn);
  EXPECT_EQ(state.soundSwitch, c.soundSwitch);
  EXPECT_EQ(TonesAt(2700), c.warbleClicks);
  EXPECT_EQ(Row(23), PlainRow({{5, "Do you want the"}}));
  EXPECT_EQ(Row(24), PlainRow({{8, std::string("sound connected (Y/n)? ") + c.echo}}));
  EXPECT_TRUE(AllAttributes(23, 5, 19, "e0"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SoundQuestion,
    ::testing::Values(SoundCase{"Enter", 2, true, 1, ""}, SoundCase{"y", 2, true, 1, "Y"},
                      SoundCase{"n", 0, true, 0, "N"}, SoundCase{"N", 0, true, 0, "N"},
                      SoundCase{"Up F1 x n", 0, true, 0, "N"}, SoundCase{"Esc", 2, false, 1, ""}));

}  // namespace

}  // namespace gorvane
