// Fixed tone figures: the alert warble and the colour chirp.
#pragma once

#include <cstdint>

// Ten tones: a click, then a two-tone warble (about 0.44 s). Nothing unless soundSwitch > 0.
void AlertWarble(float& soundSwitch);
// Folds `number` to its absolute value, at most 55 (written back), then plays number + 50 Hz
// for 0.3 ticks and 50 x number + 37 Hz for 1.5 ticks. Nothing unless soundSwitch > 0.
void ColourChirp(float& soundSwitch, std::int16_t& number);
