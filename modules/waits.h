// Fixed pauses and frame pacing on the console clock.
#pragma once

#include <cstdint>

// Holds the program until more than `seconds` have passed, or the clock passed midnight.
void WaitSeconds(const float& seconds);

// Returns once more than `interval` seconds have passed since the previous call anywhere in the
// program (or the clock passed midnight), then sets the mark afresh. With `show` set, first
// prints the interval in the status row (row 24 column 32 at width 40, else row 25 column 70)
// and clears `show`.
void PaceTick(const std::int16_t& width, const float& interval, std::int16_t& show);
// For calls with literal arguments.
void PaceTick(std::int16_t width, float interval);

// The program-wide pacing mark, for tests.
double PacingMark();
