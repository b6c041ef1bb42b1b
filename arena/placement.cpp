// Random placement in the arena: objects on free interior cells, title sparks, and clamping a
// position into the interior.
#include "arena/placement.h"

#include <cmath>
#include <string>

#include "arena/state.h"
#include "console/console.h"
#include "modules/random_draw.h"

namespace gorvane {

namespace {

// Picks random cells, draws glyphs on them and plays their sounds. PlaceAtRandom redraws until it
// hits a cell without an occupant, and PlaceObject adds the grid entries. Callers that use
// PlaceAtRandom directly must mark the cell themselves before the next placement, or another
// object may land on it. The bounds here also serve ClampToArena, which keeps both sides' steps
// inside the frame.
constexpr int FirstRow = 2, LastRow = 22, FirstCol = 2, LastCol = 39;
constexpr float RestFrequency = 32767;

// Counted before the draws so that a full arena skips the placement instead of drawing for
// ever; while a cell is free, the draws are exactly those of an unbounded search.
bool AnyInteriorCellFree() {
  for (int row = FirstRow; row <= LastRow; ++row) {
    for (int col = FirstCol; col <= LastCol; ++col) {
      if (!(state.OccupantGrid(row, col) > 0)) return true;
    }
  }
  return false;
}

void WriteGlyph(std::uint8_t glyphCode, int row, int col) {
  MoveCursor(row, col);
  PrintText(std::string(1, static_cast<char>(glyphCode)));
}

void PlayCoinTossJingle(int e) {
  // The offset e moves the audible notes together and leaves the rests alone: a coin at row 10,
  // column 20 gives e = 300 and a first note of 2000.
  const float steps[10][2] = {{1700.0f + e, 0.05f},  {1435.0f + e, 2},      {RestFrequency, 2},
                              {1440.0f + e, 1.25f},  {RestFrequency, 1.5f}, {1450.0f + e, 0.7f},
                              {RestFrequency, 0.5f}, {1575.0f + e, 0.3f},   {RestFrequency, 0.3f},
                              {1800.0f + e, 0.1f}};
  for (const auto& step : steps) {
    PlayTone(std::nearbyint(step[0]), step[1]);
  }
}

void PlayPlacementSound(std::uint8_t glyphCode, int row, int col) {
  if (glyphCode != CoinGlyphCode) {
    PlayTone(row + col + 150, 1);
    return;
  }
  state.coinPlacementCounter += 1;
  // Every third coin placed with the sound on plays the jingle. The counter lives in state, so it
  // carries over from set-up to the tosses during play.
  if (state.coinPlacementCounter > 2) {
    state.coinPlacementCounter = 0;
    PlayCoinTossJingle((row + col) * 10);
  }
}

}  // namespace

bool PlaceAtRandom(float& soundSwitch, std::uint8_t glyphCode, std::int16_t& row,
                   std::int16_t& col) {
  // Returns before row and col are touched, so on failure the caller's values remain.
  if (!AnyInteriorCellFree()) return false;
  do {
    row = static_cast<std::int16_t>(DrawWhole(30, FirstRow, LastRow));
    col = static_cast<std::int16_t>(DrawWhole(45, FirstCol, LastCol));
  } while (state.OccupantGrid(row, col) > 0);
  WriteGlyph(glyphCode, row, col);
  if (soundSwitch > 0) PlayPlacementSound(glyphCode, row, col);
  return true;
}

bool PlaceObject(std::uint8_t glyphCode, float value) {
  std::int16_t row = 0, col = 0;
  if (!PlaceAtRandom(state.soundSwitch, glyphCode, row, col)) return false;
  state.OccupantGrid(row, col) = value;
  state.ValueGrid(row, col) = value;
  return true;
}

void RandomSpark(float& soundSwitch, std::uint8_t glyphCode, std::int16_t& row, std::int16_t& col) {
  // Occupancy is not checked and the grids are not written; a spark is only drawn.
  row = static_cast<std::int16_t>(DrawWhole(30, 2, 24));
  col = static_cast<std::int16_t>(DrawWhole(45, FirstCol, LastCol));
  SetColour(15, 0);
  WriteGlyph(glyphCode, row, col);
  if (soundSwitch > 0) {
    state.sparkCounter += 1;
    if (state.sparkCounter > 10) {
      state.sparkCounter = 0;
      PlayTone(row + col + 150, 0.2);
    }
  }
}

void ClampToArena(float& row, float& col) {
  // Each axis is held separately: a move up and right from (2, 10) aims at (1, 11) and ends at (2,
  // 11).
  if (row < FirstRow) row = FirstRow;
  if (row > LastRow) row = LastRow;
  if (col < FirstCol) col = FirstCol;
  if (col > LastCol) col = LastCol;
}

}  // namespace gorvane
