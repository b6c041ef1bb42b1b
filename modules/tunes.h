// The random tune builder: composes a short melody, plays it and hands it back as music text.
#pragma once

#include <cstdint>
#include <string>

// Does nothing unless soundSwitch > 0. A noteCount of 0 becomes 12, a tempo below 32 becomes
// 150 and above 255 becomes 255 (written back). tuneText receives the whole melody.
void PlayTune(float& soundSwitch, std::int16_t& noteCount, std::string& tuneText,
              std::int16_t& tempo);

// The note the last tune ended on (0 at program start), shared by all tunes of a run.
float PreviousTuneNote();
