// The pause of the real hosts: the game's clocks stand still while paused and run on behind the
// world's by the time paused; the tones held at a pause sound on after it; and a console run on
// a host that pauses sees no tick pass while paused and the next tick one tick after the resume.
#include "console/host_support/paused_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "console/console.h"

namespace {

// The world's clocks, moved by the tests.
double worldMonotonic_s = 0;
double worldEpoch_s = 0;
WorldClocks TestClocks() {
  return {[] { return worldMonotonic_s; }, [] { return worldEpoch_s; }};
}
void PassWorldTime(double seconds) {
  worldMonotonic_s += seconds;
  worldEpoch_s += seconds;
}

// Seconds since the epoch of a local date and time.
double LocalEpoch(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return static_cast<double>(std::mktime(&local));
}

struct HeardTones : TonePlayer {
  struct Call {
    std::string what;  // "queue" or "cut"
    ToneEvent tone;
  };
  explicit HeardTones(std::vector<Call>& calls) : calls(calls) {}
  void Queue(const ToneEvent& tone) override { calls.push_back({"queue", tone}); }
  void Cut() override { calls.push_back({"cut", {}}); }
  void SetMuted(bool) override {}
  void AtHostWait() override {}
  std::vector<Call>& calls;
};

class PausedTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    worldMonotonic_s = 1000;
    worldEpoch_s = LocalEpoch(2000, 1, 1, 23, 59, 50);
  }
};

TEST_F(PausedTimeTest, ClocksStandStillWhilePausedAndRunOnBehindTheWorld) {
  PausedTime time(TestClocks());
  PassWorldTime(2);
  EXPECT_DOUBLE_EQ(time.Monotonic_s(), 1002);
  time.Hold();
  EXPECT_TRUE(time.Paused());
  PassWorldTime(30);
  EXPECT_DOUBLE_EQ(time.Monotonic_s(), 1002);
  EXPECT_DOUBLE_EQ(time.PausedSeconds(), 30);
  time.Hold();  // a second pause key while paused changes nothing
  time.Release();
  EXPECT_FALSE(time.Paused());
  PassWorldTime(0.5);
  EXPECT_DOUBLE_EQ(time.Monotonic_s(), 1002.5);
  time.Release();  // nothing to resume
  time.Hold();
  PassWorldTime(10);
  time.Release();
  EXPECT_DOUBLE_EQ(time.Monotonic_s(), 1002.5);
  EXPECT_DOUBLE_EQ(time.PausedSeconds(), 40);
}

// The wall clock is the world's less the time paused, so the date turns at the game's midnight.
TEST_F(PausedTimeTest, TheWallClockCrossesMidnightLateByThePause) {
  PausedTime time(TestClocks());
  time.Hold();
  PassWorldTime(20);  // the world is past midnight now
  WallTime wall = time.Wall();
  EXPECT_EQ(wall.day, 1);
  EXPECT_DOUBLE_EQ(wall.secondsSinceMidnight, 86390);
  EXPECT_DOUBLE_EQ(time.SecondsSinceMidnight(), 86390);
  time.Release();
  PassWorldTime(9.5);
  EXPECT_DOUBLE_EQ(time.SecondsSinceMidnight(), 86399.5);
  PassWorldTime(1);
  wall = time.Wall();
  EXPECT_EQ(wall.day, 2);
  EXPECT_DOUBLE_EQ(wall.secondsSinceMidnight, 0.5);
  EXPECT_DOUBLE_EQ(time.SecondsSinceMidnight(), 0.5);
}

// A pause 0.25 s into the first of three tones: the device is cut, and at the resume it is given
// the last 0.05 s of the first tone and the two after it, all later by the pause.
TEST_F(PausedTimeTest, HeldTonesSoundOnAfterTheResume) {
  std::vector<HeardTones::Call> calls;
  PausedTime time(TestClocks());
  time.SetTones(std::make_unique<HeardTones>(calls));
  const ToneEvent tones[] = {{1000.0, 440, 0.25, 0.05}, {1000.3, 0, 0, 0.2}, {1000.5, 880, 0.1, 0}};
  for (const ToneEvent& tone : tones) time.Queue(tone);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_DOUBLE_EQ(calls[0].tone.start_s, 1000.0);  // no pause yet: the world's clock alike
  PassWorldTime(0.25);
  time.AtHostWait();
  time.Hold();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].what, "cut");
  PassWorldTime(60);
  time.Release();
  ASSERT_EQ(calls.size(), 7u);
  const ToneEvent first = calls[4].tone;
  EXPECT_DOUBLE_EQ(first.start_s, 1060.25);
  EXPECT_DOUBLE_EQ(first.frequency_hz, 440);
  EXPECT_DOUBLE_EQ(first.sounding_s, 0);
  EXPECT_NEAR(first.silent_s, 0.05, 1e-9);
  EXPECT_DOUBLE_EQ(calls[5].tone.start_s, 1060.3);
  EXPECT_DOUBLE_EQ(calls[6].tone.start_s, 1060.5);
  EXPECT_DOUBLE_EQ(calls[6].tone.sounding_s, 0.1);
  // A cut drops what was held: a later pause gives nothing back.
  time.Cut();
  time.Hold();
  time.Release();
  EXPECT_EQ(calls.size(), 9u);  // the cuts of Cut and Hold, no tone
}

TEST_F(PausedTimeTest, ATonePausedWhileSoundingSoundsTheRestOfItsLength) {
  std::vector<HeardTones::Call> calls;
  PausedTime time(TestClocks());
  time.SetTones(std::make_unique<HeardTones>(calls));
  time.Queue({1000.0, 440, 1.0, 0.5});
  PassWorldTime(0.75);
  time.Hold();
  PassWorldTime(5);
  time.Release();
  ASSERT_EQ(calls.back().what, "queue");
  EXPECT_DOUBLE_EQ(calls.back().tone.start_s, 1005.75);
  EXPECT_DOUBLE_EQ(calls.back().tone.sounding_s, 0.25);
  EXPECT_DOUBLE_EQ(calls.back().tone.silent_s, 0.5);
  // Tones queued while paused wait for the resume.
  time.Hold();
  const std::size_t heard = calls.size();
  time.Queue({1001.0, 220, 0.1, 0});
  EXPECT_EQ(calls.size(), heard);
  PassWorldTime(1);
  time.Release();
  EXPECT_DOUBLE_EQ(calls.back().tone.start_s, 1007.0);
}

// A host with a real clock made of the test's world clocks: it sleeps by moving the world to the
// deadline, pauses when told to at a key read, and while paused sits out `pause_s` of the world's
// time, as a player away from the keyboard, before a key resumes.
struct PausingHost : Host {
  void Present(const ConsoleModel&) override {}
  void PumpInput(KeyQueue&) override {
    if (pauseAtRead == ++reads) time.Hold();
  }
  double NowMonotonic() override { return time.Monotonic_s(); }
  WallTime WallClock() override { return time.Wall(); }
  double SecondsSinceMidnight() override { return time.SecondsSinceMidnight(); }
  void WaitUntil(double deadline_s, WaitReason) override {
    if (time.Paused()) {
      ++pausedWaits;
      PassWorldTime(pause_s);
      resumedAt_s = worldMonotonic_s;
      time.Release();
      return;
    }
    if (deadline_s > time.Monotonic_s()) PassWorldTime(deadline_s - time.Monotonic_s());
  }
  void PlaySound(const ToneEvent& tone) override { time.Queue(tone); }

  PausedTime time{TestClocks()};
  int reads = 0;
  int pauseAtRead = 0;
  double pause_s = 0;
  int pausedWaits = 0;
  double resumedAt_s = 0;
};

struct TickSeen {
  float reading;
  double world_s;
};
std::vector<TickSeen> ticksSeen;

// A game's pace: one key read a tick, for 20 ticks.
void PacedGame() {
  float reading = ClockSeconds();
  for (int tick = 0; tick < 20; ++tick) {
    reading = ClockSecondsWhen(
        [](float now, const void* last) { return now != *static_cast<const float*>(last); },
        &reading);
    ticksSeen.push_back({reading, worldMonotonic_s});
    (void)ReadKey();
  }
}

TEST_F(PausedTimeTest, AConsoleRunSeesNoTickWhilePausedAndTheNextOneTickAfterTheResume) {
  worldEpoch_s = LocalEpoch(2000, 1, 1, 12, 0, 0);
  PausingHost host;
  host.pauseAtRead = 10;  // right after the tenth tick's reading: the pause key comes then
  host.pause_s = 100;
  ticksSeen.clear();
  const ProgramEnd end = RunConsoleProgram(host, PacedGame);
  EXPECT_EQ(end.exitStatus, ExitStatus::Ok) << end.message;
  ASSERT_EQ(ticksSeen.size(), 20u);
  EXPECT_EQ(host.pausedWaits, 1);
  const double tick_s = 1 / ClockTicksPerSecond;
  for (std::size_t i = 1; i < ticksSeen.size(); ++i) {
    // Every tick's reading follows the one before: none is skipped, none run twice.
    EXPECT_NEAR(ticksSeen[i].reading - ticksSeen[i - 1].reading, tick_s, 0.011) << i;
    const double world_step_s = ticksSeen[i].world_s - ticksSeen[i - 1].world_s;
    if (i == 10) {
      // The tick after the pause comes one tick after the resume.
      EXPECT_NEAR(ticksSeen[i].world_s - host.resumedAt_s, tick_s, 1e-3);
    } else {
      EXPECT_NEAR(world_step_s, tick_s, 1e-3) << i;
    }
  }
  EXPECT_NEAR(host.time.PausedSeconds(), 100, 1e-9);
}

}  // namespace
