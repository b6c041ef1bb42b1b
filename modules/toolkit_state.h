// The values the toolkit keeps from one call to the next, with their values at program start.
// Only the toolkit's own sources (and its tests) look inside; ResetToolkit puts them all back.
#pragma once

#include <cstdint>

namespace toolkit {

struct State {
  // The last note placed; each tune continues from where the previous one ended.
  float previousNote = 0;
  // The clock reading at the end of the most recent PaceTick anywhere in the program.
  double pacingMark = 0;
  // The marble forms poll into these; only the key text goes back to the caller.
  std::int16_t marbleKeyCode = 0;
  std::int16_t marbleKeyLetter = 0;
  std::int16_t marbleKeyDigit = 0;

  bool operator==(const State&) const = default;
};

inline State state;

}  // namespace toolkit
