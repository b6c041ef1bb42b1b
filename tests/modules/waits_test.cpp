// WaitSeconds and PaceTick on the virtual clock: when they return, the pacing mark, the
// interval display, midnight, and how few host waits an idle wait costs.
#include "modules/waits.h"

#include <gtest/gtest.h>

#include <string>

#include "console/host/model.h"
#include "modules/toolkit.h"
#include "tests/support/headless_console.h"

namespace {

// Measures waits in clock ticks of 1/18.2 s, about 0.055 s, on a virtual clock that the waits
// themselves move on. The clock reading changes once a tick, so a wait ends on the first tick past
// its target and the expected times are whole multiples of Tick. WaitSeconds counts from the
// moment of the call. PaceTick counts from the pacing mark, which it sets to the current reading
// on return, so most of its tests first call it with interval 0 to obtain a fresh mark.
constexpr double Tick = 1 / 18.2;

struct WaitsTest : ::testing::Test {
  // Clears what an earlier test in the same process may have left in the toolkit; the tests of the
  // pacing mark count on a known start.
  WaitsTest() { ResetToolkit(); }
};

TEST_F(WaitsTest, WaitSecondsTwoTakesTheFirstReadingMoreThanTwoSecondsOnInAFewDozenWaits) {
  HeadlessConsole console;  // 12:00:00 sits on a tick boundary
  const float start = ClockSeconds();
  WaitSeconds(2.0f);
  // 36 ticks are 1.978 s, 37 ticks 2.033 s: the wait ends on tick 37.
  EXPECT_NEAR(console.Seconds(), 37 * Tick, 1e-3);
  // Single-precision values near 43200 lie 1/256 = 0.0039 apart, so the difference of two readings
  // cannot be held to a closer tolerance.
  EXPECT_NEAR(ClockSeconds() - start, 2.03, 0.004);
  EXPECT_GE(console.host.waits, 37);
  EXPECT_LE(console.host.waits, 40);
}

TEST_F(WaitsTest, WaitSecondsZeroReturnsWhenTheReadingChanges) {
  HeadlessConsole console;
  WaitSeconds(0.0f);
  // The reading has to be greater than the start, not equal to it, so even a wait of 0 costs one
  // tick.
  EXPECT_NEAR(console.Seconds(), Tick, 1e-3);
}

TEST_F(WaitsTest, WaitSecondsKeepsTheCallersValueAndTheTypeAhead) {
  HeadlessConsole console;
  console.Type({"k"});
  const float seconds = 0.5f;
  WaitSeconds(seconds);
  EXPECT_EQ(seconds, 0.5f);
  // 9 ticks are 0.4945 s, 10 ticks 0.549 s.
  EXPECT_NEAR(console.Seconds(), 10 * Tick, 1e-3);
  // The key typed before the wait is still there to be read: waiting neither ends early on a key
  // nor consumes it.
  EXPECT_EQ(ReadKey(), "k");
}

TEST_F(WaitsTest, AWaitAcrossMidnightEndsAtTheFirstReadingAfterZero) {
  HeadlessConsole console("", "2000-01-01 23:59:59");
  // The target would be 86399 + 4 = 86403, a reading the clock does not reach because it returns
  // to 0 at 86400. The wait therefore has to end when the reading falls, after one second instead
  // of four.
  WaitSeconds(4.0f);
  EXPECT_LT(ClockSeconds(), 0.06f);
  EXPECT_NEAR(console.Seconds(), 1.0, Tick);
  EXPECT_EQ(DateText(), "01-02-2000");
}

TEST_F(WaitsTest, PaceTickReturnsAtTheFirstReadingAboveTheMarkPlusTheInterval) {
  HeadlessConsole console;
  PaceTick(40, 0.0f);  // restarts the pacing: a new mark T
  const double mark = PacingMark();
  const double startedAt = console.Seconds();
  PaceTick(40, 0.4f);
  // 7 ticks are 0.385 s (not above 0.4), 8 ticks 0.440 s.
  EXPECT_NEAR(console.Seconds() - startedAt, 8 * Tick, 1e-3);
  EXPECT_NEAR(PacingMark() - mark, 0.44, 0.003);
  // The next tick measures from the new mark.
  const double secondMark = PacingMark();
  PaceTick(40, 0.4f);
  EXPECT_NEAR(PacingMark() - secondMark, 0.44, 0.003);
}

TEST_F(WaitsTest, PaceTickWithZeroReturnsOnceTheClockMovesPastTheMark) {
  HeadlessConsole console;
  PaceTick(40, 0.0f);
  const double before = console.Seconds();
  PaceTick(40, 0.0f);
  EXPECT_NEAR(console.Seconds() - before, Tick, 1e-3);
}

TEST_F(WaitsTest, PaceTickLateAlreadyReturnsAtOnce) {
  HeadlessConsole console;
  PaceTick(40, 0.0f);
  WaitSeconds(1.0f);
  const double before = console.Seconds();
  PaceTick(40, 0.4f);
  // A full second has passed since the mark, more than the 0.4 asked for, so no time is added. The
  // new mark is the present reading, not the old mark plus 0.4, so lateness is not made up by
  // shorter ticks later.
  EXPECT_EQ(console.Seconds(), before);
  EXPECT_NEAR(PacingMark(), 43200 + before, 0.01) << "the mark is the reading of now";
}

TEST_F(WaitsTest, ThePacingMarkStartsAtZero) {
  HeadlessConsole console;
  EXPECT_EQ(PacingMark(), 0);
  PaceTick(40, 2.0f);  // 12:00 is long after the mark 0
  EXPECT_EQ(console.Seconds(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(PacingMark()), 43200.0f);
}

TEST_F(WaitsTest, APaceTickAcrossMidnightEndsAtTheFirstReadingAfterZero) {
  HeadlessConsole console("", "2000-01-01 23:59:59");
  PaceTick(40, 0.0f);
  PaceTick(40, 5.0f);
  EXPECT_LT(PacingMark(), 0.06);
  EXPECT_NEAR(console.Seconds(), 1.0, 2 * Tick);
}

TEST_F(WaitsTest, PaceTickShowsTheIntervalOnceAndRestoresTheCursor) {
  struct ShowCase {
    int columns;
    std::int16_t width;
    int row, column;
  };
  // The display is eight characters wide: columns 32 to 39 of row 24 at width 40, and columns 70
  // to 77 of row 25 at width 80.
  const ShowCase cases[] = {{40, 40, 24, 32}, {80, 80, 25, 70}};
  for (const ShowCase& c : cases) {
    HeadlessConsole console;
    SetTextWidth(c.columns);
    SetColour(11, 0);
    MoveCursor(10, 12, 1);
    std::int16_t show = 1;
    const float interval = 0.4f;
    PaceTick(c.width, interval, show);
    // The flag is the caller's variable and is cleared by the call, which is what makes the
    // display appear once.
    EXPECT_EQ(show, 0);
    const std::string row = console.Row(c.row);
    // Starts one column before the bracket and takes ten characters, so the blanks on both sides
    // are checked too.
    EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 2), 10), " [ 0.400] ") << c.width;
    EXPECT_EQ(console.Attributes(c.row).substr(2 * static_cast<std::size_t>(c.column - 1), 16),
              "b0b0b0b0b0b0b0b0");
    EXPECT_EQ(CursorRow(), 10);
    EXPECT_EQ(CursorColumn(), 12);
    EXPECT_FALSE(Model().cursor.visible) << "hidden for the display, and left so";
    // Wipes the display so that the second call, with the flag now 0, would be caught drawing it
    // again.
    MoveCursor(c.row, 1);
    PrintText(std::string(static_cast<std::size_t>(c.columns - 1), ' '));
    PaceTick(c.width, interval, show);
    EXPECT_EQ(console.Row(c.row), std::string(static_cast<std::size_t>(c.columns), ' '))
        << "shown once only";
  }
}

}  // namespace
