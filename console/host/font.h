// The 8 x 14 code page 437 font, generated at build time from the console-data package.
#pragma once

#include <array>
#include <cstdint>

// Row by row from the top; bit 7 of each byte is the leftmost pixel.
using Glyph8x14 = std::array<std::uint8_t, 14>;
extern const std::array<Glyph8x14, 256> Font8x14;
