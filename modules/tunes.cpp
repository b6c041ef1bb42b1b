// The random tune builder. (Being written.)
#include "modules/tunes.h"

void PlayTune(float&, std::int16_t&, std::string&, std::int16_t&) {}
float PreviousTuneNote() { return 0; }
void ResetTuneBuilder() {}
