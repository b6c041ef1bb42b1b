// The blink shared by the hosts: its phase at a time, and when it next turns.
#include "console/host_support/blink.h"

#include <gtest/gtest.h>

namespace {

// Two tables of times check the blink against a half period of 16/60 s, about 0.267 s: the first
// asks for the phase at a time, the second for the boundary that follows it.
constexpr double Half_s = 16.0 / 60.0;

TEST(Blink, ShowsForTheFirstHalfOfEachPeriod) {
  const struct {
    double time_s;
    bool on;
  } cases[] = {
      {0.0, true},
      {Half_s - 0.001, true},
      {Half_s, false},
      {Half_s + 0.001, false},
      {2 * Half_s - 0.001, false},
      {2 * Half_s + 0.001, true},
      {1000 * Half_s + 0.1, true},
      {1001 * Half_s + 0.1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BlinkOnAt(c.time_s), c.on) << c.time_s;
}

TEST(Blink, NextTurnIsTheNextHalfPeriodBoundaryAndNeverTheTimeItself) {
  // At Half_s itself the answer is 2 * Half_s, not Half_s, so a wait for the returned time has
  // some way to go.
  const struct {
    double time_s;
    double turn_s;
  } cases[] = {
      {0.0, Half_s},
      {0.1, Half_s},
      {Half_s, 2 * Half_s},
      {Half_s + 0.1, 2 * Half_s},
      {3 * Half_s - 0.001, 3 * Half_s},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NextBlinkTurnAfter(c.time_s), c.turn_s) << c.time_s;
}

}  // namespace
