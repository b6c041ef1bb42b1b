// The clock in 1/18.2 s ticks since midnight, the date and time texts, and the idle rule for
// clock polls.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "console/private/runtime.h"

namespace {

// Clock ticks in a day: 86400 s at 18.2 ticks a second, a whole number.
constexpr double TicksPerDay = 86400 * ClockTicksPerSecond;

float ReadingOfTick(double ticks) {
  const double hundredths = std::round(ticks / ClockTicksPerSecond * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

float TickReading(double secondsSinceMidnight) {
  return ReadingOfTick(std::floor(secondsSinceMidnight * ClockTicksPerSecond));
}

// The reading of the host's clock now. The same instant gives the same reading without working
// it out again: a loop that draws between its polls reads one instant hundreds of times.
float ReadingNow() {
  ConsoleRuntime& rt = Runtime();
  const double now_s = WallSecondsSinceMidnight();
  if (now_s != rt.readingInstant_s) {
    rt.readingInstant_s = now_s;
    rt.readingAtInstant = TickReading(now_s);
  }
  return rt.readingAtInstant;
}

// A reading taken after a host wait: news, as after any wait, with the idle rule's count afresh.
float ReadAfterWait() {
  ConsoleRuntime& rt = Runtime();
  const float reading = ReadingNow();
  rt.clockReadSinceWait = true;
  rt.clockRepeats = 0;
  rt.lastRawClockReading = reading;
  rt.clockStalled = reading == rt.lastClockReading;
  rt.lastClockReading = reading;
  return reading;
}

}  // namespace

float ClockSeconds() {
  ConsoleRuntime& rt = Runtime();
  rt.clockReadSinceWait = true;
  float reading = ReadingNow();
  rt.clockRepeats = reading == rt.lastRawClockReading ? rt.clockRepeats + 1 : 0;
  const bool busyLoop = rt.clockRepeats >= BusyPollLimit;
  if ((reading == rt.lastClockReading && rt.clockStalled) || busyLoop) {
    WaitForNextClockTick(WaitReason::Clock);
    reading = ReadingNow();
  }
  rt.lastRawClockReading = reading;
  rt.clockStalled = reading == rt.lastClockReading;
  rt.lastClockReading = reading;
  return reading;
}

float ClockSecondsWhen(ClockTest done, const void* context) {
  ConsoleRuntime& rt = Runtime();
  float reading = ClockSeconds();
  if (rt.host->Clock() != ClockKind::Real) {
    // A virtual clock moves only at the waits the polls make: the loop itself keeps every key
    // hand-over and time limit on the wait where it fell.
    while (!done(reading, context)) reading = ClockSeconds();
    return reading;
  }
  while (!done(reading, context)) {
    // The first tick ahead whose reading passes, a day at most (midnight ends every wait).
    const double now_s = WallSecondsSinceMidnight();
    const double tick = std::floor(now_s * ClockTicksPerSecond);
    double ahead = 1;
    for (; ahead < TicksPerDay; ++ahead) {
      const double next = std::fmod(tick + ahead, TicksPerDay);
      if (done(ReadingOfTick(next), context)) break;
    }
    // A hair past the boundary, so that the reading after the wait is that tick's.
    const double wait_s = std::max((tick + ahead) / ClockTicksPerSecond - now_s, 0.0) + 1e-6;
    WaitOnHost(rt.host->NowMonotonic() + wait_s, WaitReason::Clock);
    reading = ReadAfterWait();
  }
  return reading;
}

std::string DateText() {
  Runtime().clockReadSinceWait = true;
  const WallTime now = Runtime().host->WallClock();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  return text;
}

std::string TimeText() {
  Runtime().clockReadSinceWait = true;
  const WallTime now = Runtime().host->WallClock();
  // Rounding must not carry the last half second of a day over to the next day's midnight.
  const long total = std::min(std::lround(now.secondsSinceMidnight), 86399L);
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}
