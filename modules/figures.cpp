// The alert warble and the colour chirp. (Being written.)
#include "modules/figures.h"

void AlertWarble(float&) {}
void ColourChirp(float&, std::int16_t&) {}
