// The 24-bit random sequence and its seeding from a real number's bit pattern.
#include <cstring>

#include "console/console.h"
#include "console/private/runtime.h"

// Advances the shared state by a linear congruential step modulo 2^24; dividing by 2^24 gives a
// float from 0 up to but excluding 1.
float Random() {
  std::uint32_t& state = Runtime().model.randomState;
  state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 16598013u + 12820163u) &
                                     0xFFFFFFu);
  return static_cast<float>(state) / 16777216.0f;
}

void SeedRandom(double seed) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  const auto highest = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFu;
  const auto next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFu;
  std::uint32_t& state = Runtime().model.randomState;
  // The old low byte survives, so the same seed restarts the same sequence only if that byte also
  // matches.
  state = ((highest ^ next) << 8) | (state & 0xFFu);
}
