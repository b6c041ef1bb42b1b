// The board on the 640 x 350 graphics screen: the game's palette, where each cell lies, the
// rings with their openings, the five images and the whole board at the start of a game.
#pragma once

#include <cstdint>

#include "console/status.h"

namespace pelloran {

// Attributes 9-13 in the game's colours (light green, azure, bright magenta, bright red,
// orange). The first failing SetPalette's status, so the program can use it as its display
// test (with the console's error trap on); Ok otherwise.
Status SetGamePalette();

// The pixels of one board cell: the ring's centre and the top left of its 29 x 21 image box.
struct CellPixels {
  std::int16_t centreX = 0;
  std::int16_t centreY = 0;
  std::int16_t boxLeft = 0;
  std::int16_t boxTop = 0;
};
inline constexpr int ImageBoxWidth = 29, ImageBoxHeight = 21;

// Cell (column, row): centre (column x 56 + 12, row x 42 + 10), box from (centre X - 14,
// row x 42).
CellPixels CellGeometry(int column, int row);

// Hides the cursor, draws whole circles of radii 34 and 33 around (x, y) in `colour`, then cuts
// the opening's 1-radian gap in both in black. Any opening outside 1-4 leaves them whole. The
// ring's inside is left as it is.
void DrawRing(std::int16_t opening, std::int16_t colour, std::int16_t x, std::int16_t y);

// ringColour steps on: 9 to 15, then 9 again.
void StepRingColour();

// On the freshly cleared graphics screen: the blank image, then the four ball images, each
// drawn, captured and erased again. Once per program run.
void BuildImages();

// The frame and its band, the blue background, the labels, every ring with its starting
// opening and colour (each with its chirp), then row A again in 9 with its random openings.
// Sets state.OpeningGrid. At the start of every game.
void DrawBoard();

// Shows `slot`'s ball in cell (column, row) by an XOR placement of its image (the ring's
// inside is black, so the ball shows as drawn).
void PlaceBallImage(int column, int row, int slot);

}  // namespace pelloran
