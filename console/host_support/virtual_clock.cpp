// The date arithmetic of the virtual clock, by std::chrono's civil calendar.
#include "console/host_support/virtual_clock.h"

#include <chrono>
#include <cmath>

namespace {

std::chrono::year_month_day DateOf(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace

WallTime VirtualClock::Wall() const {
  const std::int64_t total_us = startSinceMidnight_us + elapsed_us;
  const std::chrono::sys_days start{DateOf(year, month, day)};
  // Whole days passed are added to a day count, which carries over month ends: a start on 31
  // January at 23:00 plus two hours is 25 hours, so one day on, 1 February.
  const std::chrono::year_month_day today{start + std::chrono::days{total_us / MicrosPerDay}};
  WallTime now;
  now.year = static_cast<int>(today.year());
  now.month = static_cast<int>(static_cast<unsigned>(today.month()));
  now.day = static_cast<int>(static_cast<unsigned>(today.day()));
  now.secondsSinceMidnight = SecondsSinceMidnight();
  return now;
}

double VirtualClock::SecondsSinceMidnight() const {
  // The remainder is taken in whole microseconds before the division, so no rounding error builds
  // up over long runs.
  return static_cast<double>((startSinceMidnight_us + elapsed_us) % MicrosPerDay) / MicrosPerSecond;
}

VirtualClock VirtualClockFrom(const WallTime& start) {
  VirtualClock clock;
  clock.year = start.year;
  clock.month = start.month;
  clock.day = start.day;
  // Rounds to the nearest microsecond; a start within half a microsecond of midnight becomes a
  // full day, which Wall then shows as 0 seconds on the next date.
  clock.startSinceMidnight_us = std::llround(start.secondsSinceMidnight * MicrosPerSecond);
  return clock;
}

bool IsCalendarDate(int year, int month, int day) {
  // The range tests come first because chrono's month and day need not keep values above 255; ok()
  // then settles the month's length and leap years.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && DateOf(year, month, day).ok();
}
