// The start time of a run on a virtual clock, as the command line and the web page give it.
#include "console/headless/start_time.h"

#include <cstdio>

#include "console/host_support/virtual_clock.h"

bool ParseStartTime(const std::string& text, WallTime& start) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  if (y < 1980 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 ||
      h < 0 || mi < 0 || s < 0)
    return false;
  if (!IsCalendarDate(y, mo, d)) return false;  // 31 April and the like
  start = WallTime{y, mo, d, h * 3600.0 + mi * 60.0 + s};
  return true;
}
