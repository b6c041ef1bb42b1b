// The round set-up: a fresh arena, its objects placed one by one, and the pause before play.
#include "arena/round_setup.h"

#include <cstdint>

#include "arena/opponents.h"
#include "arena/placement.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/waits.h"

namespace gorvane {

namespace {

// Builds a fresh arena in a fixed order: empty grids, border values, frame, packets, coins,
// opponents, player, status rows. Each placement marks its cell in OccupantGrid, so later ones
// avoid it. Colours are set before each group because placement draws in the current colour.
constexpr int PacketsPerRound = 10;
constexpr int CoinsPerRound = 40;
constexpr float ItemsPerRound = 10;

void HideCursor() { MoveCursor(Keep, Keep, 0); }

// Places `count` objects of one kind and gives both grids their value.
void PlaceObjects(int count, std::uint8_t glyphCode, float value) {
  for (int i = 0; i < count; ++i) {
    // A failed placement means no interior cell is free, so further tries would fail too.
    if (!PlaceObject(glyphCode, value)) return;
  }
}

void PlaceOpponents() {
  state.liveOpponents = 0;
  SetColour(12, 0);
  const int slots = static_cast<int>(state.opponentSlots);
  for (int k = 1; k <= slots; ++k) {
    std::int16_t row = 0, col = 0;
    PlaceAtRandom(state.soundSwitch, OpponentGlyphCode, row, col);
    EnlistOpponent(k, row, col);
    WaitSeconds(0.25f);
  }
}

void PlacePlayer() {
  SetColour(15, 0);
  PlaceAtRandom(state.soundSwitch, PlayerGlyphCode, state.playerRow, state.playerCol);
  HideCursor();
  state.pendingDrop = " ";
  state.playerEnergy = state.carriedEnergy;
  // Emptied after the transfer so that it gathers only this round's kill bonuses.
  state.carriedEnergy = 0;
  state.OccupantGrid(state.playerRow, state.playerCol) = PlayerCode;
}

void DrawStatusRows() {
  BlankStatusRow(24);
  BlankStatusRow(25);
  DrawSetUpEnergyLine();
  DrawInventoryLine();
}

void FlushTypedAhead() {
  // Discards keys pressed during set-up, which would otherwise steer the first ticks.
  while (!ReadKey().empty()) {
  }
}

}  // namespace

// Gives the cells beyond the frame negative values, so look-ahead sums fall near the edge. From
// row 22 straight down, LookAhead reads 0, -5 and -10, which makes -15.
void WriteBorderRing() {
  for (int row = -3; row <= 25; ++row) {
    state.ValueGrid(row, -1) = state.ValueGrid(row, 41) = -5;
    state.ValueGrid(row, 0) = state.ValueGrid(row, 42) = -10;
  }
  for (int col = -3; col <= 42; ++col) {
    // Runs second and so wins where the strips cross: (24, 0) ends at -5, not -10.
    state.ValueGrid(-1, col) = state.ValueGrid(24, col) = -5;
    state.ValueGrid(0, col) = state.ValueGrid(25, col) = -10;
  }
}

void DrawArenaFrame() {
  HideCursor();
  SetColour(14, 0);
  MoveCursor(1, 1);
  PrintText(state.doubleTopFrame);
  for (int row = 2; row <= 22; ++row) {
    MoveCursor(row, 1);
    PrintText(state.doubleSideFrame);
  }
  MoveCursor(23, 1);
  PrintText(state.doubleBottomFrame);
}

void SetUpRound() {
  state.OccupantGrid = {};
  state.ValueGrid = {};
  PaceTick(state.screenWidth, 0);
  // Must follow the clearing of ValueGrid, which would wipe the ring.
  WriteBorderRing();
  DrawArenaFrame();
  PaceTick(state.screenWidth, 1.0f);
  SetColour(9, 0);
  PlaceObjects(PacketsPerRound, PacketGlyphCode, PacketValue);
  SetColour(14, 0);
  PlaceObjects(CoinsPerRound, CoinGlyphCode, CoinValue);
  PaceTick(state.screenWidth, 8.0f);
  PlaceOpponents();
  PaceTick(state.screenWidth, 2.0f);
  PlacePlayer();
  state.trapsLeft = state.gridsLeft = state.barbsLeft = ItemsPerRound;
  DrawStatusRows();
  FlushTypedAhead();
  PaceTick(state.screenWidth, 3.0f);
}

}  // namespace gorvane
