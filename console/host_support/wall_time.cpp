// The system clock read through std::chrono; the local time zone through localtime_r, since
// GCC 12's library has no chrono time zones.
#include "console/host_support/wall_time.h"

#include <chrono>
#include <ctime>

WallTime LocalWallTime() {
  const auto now = std::chrono::system_clock::now();
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&seconds, &local);
  WallTime wall;
  wall.year = local.tm_year + 1900;
  wall.month = local.tm_mon + 1;
  wall.day = local.tm_mday;
  wall.secondsSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                              std::chrono::duration<double>(now - whole).count();
  return wall;
}
