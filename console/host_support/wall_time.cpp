// The system clock read through std::chrono; the local time zone through localtime_r, since
// GCC 12's library has no chrono time zones.
#include "console/host_support/wall_time.h"

#include <chrono>
#include <cmath>

WallTime LocalWallTime() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return LocalWallTimeAt(std::chrono::duration<double>(now).count());
}

WallTime LocalWallTimeAt(double epoch_s) {
  // Rounding down keeps the fraction from 0 up to 1 even before the epoch: -0.25 splits into -1
  // and 0.75.
  const double whole_s = std::floor(epoch_s);
  const auto seconds = static_cast<std::time_t>(whole_s);
  std::tm local{};
  localtime_r(&seconds, &local);
  WallTime wall;
  // localtime_r counts years from 1900 and months from 0.
  wall.year = local.tm_year + 1900;
  wall.month = local.tm_mon + 1;
  wall.day = local.tm_mday;
  wall.secondsSinceMidnight =
      local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (epoch_s - whole_s);
  return wall;
}

double SecondsSinceMidnightAt(MidnightCache& cache, double epoch_s) {
  const double whole_s = std::floor(epoch_s);
  const auto seconds = static_cast<std::time_t>(whole_s);
  // The local time is looked up again only when the cached minute is over or the time has gone
  // back before the cached midnight.
  if (seconds >= cache.validUntil_s || seconds < cache.midnight_s) {
    std::tm local{};
    localtime_r(&seconds, &local);
    cache.midnight_s = seconds - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    // Valid up to the next full minute: at 12:34:20 that is 40 seconds on, so a change of the
    // zone's offset is picked up at the minute it falls on.
    cache.validUntil_s = seconds + 60 - local.tm_sec;
  }
  return static_cast<double>(seconds - cache.midnight_s) + (epoch_s - whole_s);
}
