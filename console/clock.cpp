// The clock in 1/18.2 s ticks since midnight, the date and time texts, and the idle rule for
// clock polls.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "console/runtime.h"

namespace {

float TickReading(double secondsSinceMidnight) {
  const double ticks = std::floor(secondsSinceMidnight * ClockTicksPerSecond);
  const double hundredths = std::round(ticks / ClockTicksPerSecond * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

}  // namespace

float ClockSeconds() {
  ConsoleRuntime& rt = Runtime();
  float reading = TickReading(WallSecondsSinceMidnight());
  rt.clockRepeats = reading == rt.lastRawClockReading ? rt.clockRepeats + 1 : 0;
  const bool busyLoop = rt.clockRepeats >= BusyPollLimit;
  if ((reading == rt.lastClockReading && rt.clockStalled) || busyLoop) {
    WaitForNextClockTick(WaitReason::Clock);
    reading = TickReading(WallSecondsSinceMidnight());
  }
  rt.lastRawClockReading = reading;
  rt.clockStalled = reading == rt.lastClockReading;
  rt.lastClockReading = reading;
  return reading;
}

std::string DateText() {
  const WallTime now = Runtime().host->WallClock();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  return text;
}

std::string TimeText() {
  const WallTime now = Runtime().host->WallClock();
  // Rounding must not carry the last half second of a day over to the next day's midnight.
  const long total = std::min(std::lround(now.secondsSinceMidnight), 86399L);
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}
