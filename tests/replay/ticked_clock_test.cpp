// The clock of recordings and replays over a real-time front-end: each wait sleeps below until
// the real clock reaches the wait's deadline; a short lag is caught up, keeping the schedule; a
// long one (a suspended process) starts the pacing afresh from now instead of racing, and the
// sounds follow the new schedule.
#include <gtest/gtest.h>

#include <vector>

#include "console/replay/ticked_host.h"

namespace {

// A real-time front-end whose clock the test moves: a wait sleeps to its deadline at once.
struct RealTimeBelow : Host {
  void Present(const ConsoleModel& /*model*/) override {}
  void PumpInput(KeyQueue& /*keys*/) override {}
  double NowMonotonic() override { return now_s; }
  WallTime WallClock() override { return {}; }
  void WaitUntil(double deadline_s, WaitReason /*reason*/) override {
    sleptUntil.push_back(deadline_s);
    if (deadline_s > now_s) now_s = deadline_s;
  }
  void PlaySound(const ToneEvent& tone) override { tones.push_back(tone); }

  double now_s = 1000;
  std::vector<double> sleptUntil;
  std::vector<ToneEvent> tones;
};

struct Ticked final : TickedHost {
  explicit Ticked(Host& below) : TickedHost(below, {2000, 1, 1, 0}, {true, true, true, true}, 1) {}
  void PumpInput(KeyQueue& /*keys*/) override {}
  void AtWait(bool /*checkDue*/) override {}
  WaitReason ReasonBelow(WaitReason reason) const override { return reason; }
  void TakeInputBelow() override {}
};

TEST(TickedClock, ALagBelowTheLimitIsCaughtUpALongerOneRestartsThePacing) {
  struct Case {
    const char* name;
    double lag_s;        // the real clock runs ahead by this while the program is busy
    double nextSleep_s;  // where the wait after the lag sleeps to, on the real clock
  };
  const Case cases[] = {
      {"no lag", 0, 1001.5},
      {"a lag within the limit keeps the schedule", 0.2, 1001.5},
      {"a lag just past the limit restarts from now", 0.26, 1001.76},
      {"a suspended process restarts from now", 10, 1011.5},
  };
  for (const Case& c : cases) {
    RealTimeBelow below;
    Ticked ticked(below);
    ticked.WaitUntil(0.5, WaitReason::Clock);
    ASSERT_FALSE(below.sleptUntil.empty()) << c.name;
    EXPECT_NEAR(below.sleptUntil.back(), 1000.5, 1e-9) << c.name << ": slept to the deadline";
    // Busy from 0.5 to the next deadline at 1.0, and late by the lag.
    below.now_s = 1001.0 + c.lag_s;
    below.sleptUntil.clear();
    ticked.WaitUntil(1.0, WaitReason::Clock);
    EXPECT_TRUE(below.sleptUntil.empty()) << c.name << ": a late wait sleeps no more";
    EXPECT_NEAR(ticked.NowMonotonic(), 1.0, 1e-9) << c.name << ": the game's clock never jumps";
    ticked.PlaySound({1.5, 440, 0.1, 0});
    ticked.WaitUntil(1.5, WaitReason::Clock);
    ASSERT_FALSE(below.sleptUntil.empty()) << c.name;
    EXPECT_NEAR(below.sleptUntil.back(), c.nextSleep_s, 1e-6) << c.name;
    ASSERT_EQ(below.tones.size(), 1u) << c.name;
    EXPECT_NEAR(below.tones[0].start_s, c.nextSleep_s, 1e-6) << c.name << ": the sound keeps step";
  }
}

}  // namespace
