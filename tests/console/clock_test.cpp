// The clock in 1/18.2 s ticks with its midnight wrap, the date and time texts, and the idle rule
// that turns repeated clock polls into host waits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/console.h"
#include "tests/support/headless_console.h"

namespace {

// Runs the console on a virtual clock started at a chosen wall time, so ticks, midnight and
// rounding come out the same on each run. Time moves in two ways here: a third identical
// ClockSeconds() reading makes the host wait, or the test calls WaitUntil itself. The loops that
// watch the clock depend on the first way, since nothing else in them lets time pass.
TEST(ClockSeconds, ReadsTheVirtualStartInHundredths) {
  {
    HeadlessConsole console("", "2000-01-01 12:00:00");
    EXPECT_FLOAT_EQ(ClockSeconds(), 43200.0f);
  }
  {
    HeadlessConsole console("", "2000-01-01 00:00:01");
    // 1 s is 18.2 ticks: the reading is the start of tick 18, 18 / 18.2 = 0.989 s.
    EXPECT_FLOAT_EQ(ClockSeconds(), 0.99f);
  }
}

TEST(ClockSeconds, AdvancesInWholeTicksAndRepeatsWithinOne) {
  HeadlessConsole console("", "2000-01-01 08:00:00");
  float previous = ClockSeconds();
  const float start = previous;
  int changes = 0;
  int sameInARow = 1;
  for (int poll = 0; poll < 300; ++poll) {
    const float reading = ClockSeconds();
    if (reading == previous) {
      ++sameInARow;
      ASSERT_LE(sameInARow, 2) << "a third identical poll waits for the next tick";
      continue;
    }
    const double step = static_cast<double>(reading) - previous;
    // A tick is 1/18.2 = 0.0549 s, so readings in hundredths move by 0.05 or 0.06. Near 28800 a
    // float has steps of about 0.002, which the margin of 2.5e-3 allows for.
    EXPECT_TRUE(std::fabs(step - 0.05) < 2.5e-3 || std::fabs(step - 0.06) < 2.5e-3) << step;
    ++changes;
    sameInARow = 1;
    previous = reading;
  }
  // Ticks passed in virtual time: the reading follows floor(seconds x 18.2) / 18.2.
  const double ticks = std::floor(console.Seconds() * 18.2 + 1e-6);
  // 08:00:00 is 28800 s, exactly 524160 ticks, so the run starts on a tick and the changes can be
  // counted from zero.
  EXPECT_EQ(changes, static_cast<int>(ticks));
  // Rounding to hundredths can be off by 0.005 and the float by another 0.001, hence 0.006.
  EXPECT_NEAR(static_cast<double>(previous) - start, ticks / 18.2, 0.006);
}

TEST(ClockSeconds, RepeatedPollsWaitOnlyFromTheThirdAndNotAfterDrawing) {
  HeadlessConsole console;
  const float first = ClockSeconds();
  EXPECT_EQ(ClockSeconds(), first);
  EXPECT_EQ(console.host.waits, 0);
  const float third = ClockSeconds();
  EXPECT_EQ(console.host.waits, 1);
  EXPECT_GT(third, first);
  // A reading that brought news is followed by one free repeat, then a wait.
  EXPECT_EQ(ClockSeconds(), third);
  EXPECT_EQ(console.host.waits, 1);
  PrintText("*");  // drawing in between: the next repeats are fresh again
  EXPECT_EQ(ClockSeconds(), third);
  EXPECT_EQ(ClockSeconds(), third);
  EXPECT_EQ(console.host.waits, 1);
  EXPECT_GT(ClockSeconds(), third);
  EXPECT_EQ(console.host.waits, 2);
}

TEST(ClockSeconds, IsSmallerShortlyAfterMidnightThanShortlyBefore) {
  HeadlessConsole console("", "2000-01-31 23:59:59");
  const float before = ClockSeconds();
  EXPECT_GT(before, 86398.9f);
  EXPECT_EQ(DateText(), "01-31-2000");
  float reading = before;
  float previous = before;
  // The loop ends at the first reading that falls, which leaves the last one before midnight in
  // previous.
  while (reading >= previous) {
    previous = reading;
    reading = ClockSeconds();
  }
  EXPECT_LT(reading, 0.06f);
  EXPECT_GT(previous, 86399.8f);
  EXPECT_LT(previous, 86400.0f);
  EXPECT_EQ(DateText(), "02-01-2000");
  EXPECT_EQ(TimeText(), "00:00:00");
}

TEST(DateAndTime, AreTextsOfTheHostClock) {
  HeadlessConsole console("", "2026-12-23 09:05:07");
  EXPECT_EQ(DateText(), "12-23-2026");
  EXPECT_EQ(TimeText(), "09:05:07");
  console.host.WaitUntil(0.4, WaitReason::Clock);
  EXPECT_EQ(TimeText(), "09:05:07");
  console.host.WaitUntil(0.6, WaitReason::Clock);
  EXPECT_EQ(TimeText(), "09:05:08") << "seconds round to the nearest";
}

TEST(DateAndTime, TheLastHalfSecondOfADayStaysOnThatDay) {
  HeadlessConsole console("", "2026-12-23 23:59:59");
  // 23:59:59.7 would round up to 24:00:00, a time that belongs to the next date, so here the
  // seconds do not round.
  console.host.WaitUntil(0.7, WaitReason::Clock);
  EXPECT_EQ(DateText(), "12-23-2026");
  EXPECT_EQ(TimeText(), "23:59:59");
}

TEST(StartTime, AcceptsOnlyRealDatesAndTimes) {
  WallTime start;
  EXPECT_TRUE(ParseStartTime("2024-02-29 23:59:59", start));
  EXPECT_EQ(start.year, 2024);
  EXPECT_EQ(start.month, 2);
  EXPECT_EQ(start.day, 29);
  // 23 * 3600 + 59 * 60 + 59 = 86399, the last whole second of a day.
  EXPECT_EQ(start.secondsSinceMidnight, 86399);
  for (const char* bad :
       {"2023-02-29 00:00:00", "2000-04-31 12:00:00", "2000-01-01 24:00:00", "2000-01-01 12:60:00",
        "2000-01-01", "12:00:00", "2000-01-01 12:00:00x", ""}) {
    EXPECT_FALSE(ParseStartTime(bad, start)) << bad;
  }
}

}  // namespace
