// The wall clock of the real hosts: the local date and time now, or at another moment.
#pragma once

#include <ctime>

#include "console/host/host.h"

// The local date and time, to the nanosecond the system gives.
WallTime LocalWallTime();
// The local date and time at `epoch_s` seconds since the epoch.
WallTime LocalWallTimeAt(double epoch_s);

// The local midnight and until when it holds (the next whole minute, so that a change of the
// time zone's offset shows within one): the clock polls then need no date arithmetic.
struct MidnightCache {
  std::time_t midnight_s = 0;
  std::time_t validUntil_s = 0;
};
// The seconds since local midnight at `epoch_s`.
double SecondsSinceMidnightAt(MidnightCache& cache, double epoch_s);
