// CLOCK_MONOTONIC in seconds.
#include "console/host_support/monotonic_clock.h"

#include <ctime>

// Whole seconds and nanoseconds add into one double: 5 s and 250000000 ns give 5.25.
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
