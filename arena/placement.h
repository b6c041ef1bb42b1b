// Random placement in the arena: objects on free interior cells, title sparks anywhere inside
// the frame, and clamping a position into the interior.
#pragma once

#include <cstdint>

namespace gorvane {

// Chooses a random free interior cell, writes the glyph there in the caller's colours, plays
// the placement sound and returns the cell. Writes neither grid. False, with nothing drawn, when
// no interior cell is free.
bool PlaceAtRandom(float& soundSwitch, std::uint8_t glyphCode, std::int16_t& row,
                   std::int16_t& col);
// PlaceAtRandom for a coin, a packet or another object that both grids hold as its value: the
// cell gets the value in both. False when no interior cell is free.
bool PlaceObject(std::uint8_t glyphCode, float value);
// Writes the glyph at a random cell of rows 2-24, columns 2-39 in 15 on 0; every eleventh spark
// ticks while the sound is on.
void RandomSpark(float& soundSwitch, std::uint8_t glyphCode, std::int16_t& row, std::int16_t& col);
// Moves a position into the interior: rows 2-22, columns 2-39.
void ClampToArena(float& row, float& col);

}  // namespace gorvane
