// The marble game's numbered jingles.
#pragma once

#include <cstdint>

// Plays jingle 2 or 5; nothing for another number or unless soundSwitch > 0.
void PlayJingle(float& soundSwitch, std::int16_t& number);
