// The blink of blinking characters at the classic rate, for every host that shows them.
#pragma once

#include <cmath>

inline constexpr double BlinkHalfPeriod_s = 16.0 / 60.0;  // 16 frames on, 16 off at 60 Hz

// Whether blinking characters show at `time_s` on a clock that keeps running.
inline bool BlinkOnAt(double time_s) {
  return std::fmod(time_s, 2 * BlinkHalfPeriod_s) < BlinkHalfPeriod_s;
}

// When the blink next turns after `time_s`; at a turn itself, the one after it, so that a
// wait for the turn does not end at once.
inline double NextBlinkTurnAfter(double time_s) {
  return (std::floor(time_s / BlinkHalfPeriod_s) + 1) * BlinkHalfPeriod_s;
}
