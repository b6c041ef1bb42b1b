// The key card of a paused window, drawn into the frame over the game's picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Draws `rows` (code page 437, of one width) centred on the 640 x 350 frame `rgb` (three bytes a
// pixel) in the 8 x 14 font, black on grey: 80 columns, whatever the game's screen.
void DrawKeyCardOnFrame(const std::vector<std::string>& rows, std::vector<std::uint8_t>& rgb);
