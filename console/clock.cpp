// The clock in 1/18.2 s ticks since midnight, the date and time texts, and the idle rule for
// clock polls.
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
  if (reading == rt.lastClockReading && rt.clockStalled) {
    WaitForNextClockTick(WaitReason::Clock);
    reading = TickReading(WallSecondsSinceMidnight());
  }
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
  const long total = std::lround(now.secondsSinceMidnight) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}
