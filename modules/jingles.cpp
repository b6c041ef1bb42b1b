// The marble game's jingles. (Being written.)
#include "modules/jingles.h"

void PlayJingle(float&, std::int16_t&) {}
