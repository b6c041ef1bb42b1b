// Random placement in the arena. (Being written.)
#include "arena/placement.h"

bool PlaceAtRandom(float&, std::uint8_t, std::int16_t&, std::int16_t&) { return false; }
void RandomSpark(float&, std::uint8_t, std::int16_t&, std::int16_t&) {}
void ClampToArena(float&, float&) {}
