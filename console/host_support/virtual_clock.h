// A clock that moves only when its host moves it: a start date and time, and the microseconds
// passed since. The headless host and the recording host's ticked clock both run on it.
#pragma once

#include <cstdint>

#include "console/host/host.h"

inline constexpr std::int64_t MicrosPerSecond = 1000000;
inline constexpr std::int64_t MicrosPerDay = 86400 * MicrosPerSecond;

struct VirtualClock {
  int year = 2000;
  int month = 1;
  int day = 1;
  std::int64_t startSinceMidnight_us = 12 * 3600 * MicrosPerSecond;
  std::int64_t elapsed_us = 0;  // since the start

  // The seconds passed since the start: the host's NowMonotonic.
  double Monotonic_s() const { return static_cast<double>(elapsed_us) / MicrosPerSecond; }
  // The start plus the time passed, across midnights and month ends.
  WallTime Wall() const;
  double SecondsSinceMidnight() const;
};

// A clock starting at `start`, to the microsecond.
VirtualClock VirtualClockFrom(const WallTime& start);
// Whether year-month-day is a date of the calendar (not 31 April, not 29 February 2001).
bool IsCalendarDate(int year, int month, int day);
