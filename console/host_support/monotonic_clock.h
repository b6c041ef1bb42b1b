// The one clock that the real hosts and the tone output share: seconds that never jump.
#pragma once

// Seconds on CLOCK_MONOTONIC; any origin, only differences count.
double MonotonicSeconds();
