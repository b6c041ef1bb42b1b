// Loops that draw on every poll: they never look idle, yet they must still let time pass and
// keys arrive instead of spinning for ever.
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/headless_console.h"

namespace {

constexpr int ManyPolls = 100000;

TEST(BusyLoop, AClockLoopThatDrawsEveryPollStillSeesTheClockMove) {
  HeadlessConsole console;
  const float start = ClockSeconds();
  int polls = 0;
  while (ClockSeconds() == start && polls < ManyPolls) {
    MoveCursor(1, 1);
    PrintText("*");
    ++polls;
  }
  EXPECT_LT(polls, ManyPolls);
  EXPECT_GT(console.Seconds(), 0.0);
  EXPECT_LT(console.Seconds(), 0.06);  // one clock tick, not more
}

TEST(BusyLoop, AKeyLoopThatDrawsEveryPollStillGetsTheScriptedKey) {
  HeadlessConsole console("q");
  std::string key;
  int polls = 0;
  while (key.empty() && polls < ManyPolls) {
    key = ReadKey();
    MoveCursor(1, 1);
    PrintText("*");
    ++polls;
  }
  EXPECT_EQ(key, "q");
  EXPECT_LT(polls, ManyPolls);
}

TEST(BusyLoop, PollsBetweenWaitsDoNotAddUpAcrossTicks) {
  // A game tick reads the keyboard once and then waits for the clock: thousands of such ticks
  // without a key are play, not a stalled key wait.
  HeadlessConsole console;
  for (int tick = 0; tick < 1000; ++tick) {
    EXPECT_EQ(ReadKey(), "");
    const float start = ClockSeconds();
    while (ClockSeconds() == start) {
    }
  }
  EXPECT_GT(console.Seconds(), 1000 / 18.3);
}

}  // namespace
