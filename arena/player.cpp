// The player's turn: the key table, the clamped step, pick-ups, fights, drops and the trail.
#include "arena/player.h"

#include <string>

#include "arena/coins.h"
#include "arena/combat.h"
#include "arena/items.h"
#include "arena/placement.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/keys.h"

namespace gorvane {

namespace {

// Plays the player's turn: reads a key, applies it to the pace, the pending drop or the heading,
// then moves one step. The heading persists, so the player keeps moving without further keys. A
// step settles the new cell's contents first, then the cell left behind, and only then marks the
// new cell as the player's. The key stays in state.keyCode, where fights and the round's end test
// look at it.
constexpr float PaceStep = 0.02f;
constexpr float StepCost = 5;
constexpr float TrailValue = 20;

void ChangePace(float change) {
  state.paceInterval += change;
  // Held to 0 to 1: at 0.01 a Tab would give -0.01, which becomes 0.
  if (state.paceInterval < 0) state.paceInterval = 0;
  if (state.paceInterval > 1) state.paceInterval = 1;
  state.showPace = 1;
}

// The heading a steering key sets, or -1 for any other key.
int HeadingOfKey(std::int16_t code) {
  switch (code) {
    case SpaceKey:
      return 0;
    case UpKey:
      return 1;
    case PgUpKey:
      return 2;
    case RightKey:
      return 3;
    case PgDnKey:
      return 4;
    case DownKey:
      return 5;
    case EndKey:
      return 6;
    case LeftKey:
      return 7;
    case HomeKey:
      return 8;
    default:
      return -1;
  }
}

// What the step finds in the new cell, first matching rule first.
void MeetOccupant(int row, int col) {
  const float code = state.OccupantGrid(row, col);
  if (PickUpItem(code, row, col)) return;
  if (PlayerTakesFood(code)) return;
  if (code == PlayerCode) return;
  // Opponents are stored under their record number, so the code is the index into OpponentTable.
  if (code > 0 && code < 26) PlayerStartedFight(static_cast<int>(code));
}

void LeaveTrail(int row, int col) {
  // A barb, trap or grid just laid here has replaced the player's code; returning keeps it from
  // being wiped by the trail.
  if (state.OccupantGrid(row, col) != PlayerCode) return;
  state.OccupantGrid(row, col) = 0;
  state.ValueGrid(row, col) = TrailValue;
}

void EnterCell(int row, int col) {
  SetColour(15, 0);
  MoveCursor(row, col);
  PrintText(std::string(1, static_cast<char>(PlayerGlyphCode)));
  state.OccupantGrid(row, col) = PlayerCode;
  state.ValueGrid(row, col) = PlayerCode;
}

}  // namespace

bool ActOnKey() {
  switch (state.keyCode) {
    case TabKey:
      ChangePace(-PaceStep);
      return true;
    case ShiftTabKey:
      ChangePace(PaceStep);
      return true;
    case EscKey:
      return false;
    case '\\':
      // Zeroing the code makes the turn count as keyless, so a fight the player starts is not cut
      // short by this key.
      state.keyCode = 0;
      return false;
    case 'B':
    case 'b':
      PressDropKey(20, state.barbsLeft, state.barbGlyph);
      return false;
    case 'T':
    case 't':
      PressDropKey(10, state.trapsLeft, state.trapGlyph);
      return false;
    case 'G':
    case 'g':
      PressDropKey(30, state.gridsLeft, state.gridGlyph);
      return false;
    default:
      break;
  }
  const int chosen = HeadingOfKey(state.keyCode);
  if (chosen >= 0) state.heading = static_cast<float>(chosen);
  return false;
}

bool StepPlayer(float startRow, float startCol) {
  const int h = static_cast<int>(state.heading);
  float newRow = startRow + static_cast<float>(HeadingRowStep[h]);
  float newCol = startCol + static_cast<float>(HeadingColStep[h]);
  // A diagonal against the frame loses only the blocked axis and slides on.
  if (state.heading > 0) ClampToArena(newRow, newCol);
  // Comes before the charge, so standing still or pushing straight into the frame costs nothing
  // and a pending drop waits for the next real move.
  if (newRow == startRow && newCol == startCol) return false;
  const int row = static_cast<int>(newRow);
  const int col = static_cast<int>(newCol);
  state.playerEnergy -= StepCost;
  // Must precede EnterCell, which overwrites the occupant code this reads. That overwrite is also
  // what removes eaten food from the cell.
  MeetOccupant(row, col);
  const int oldRow = static_cast<int>(startRow);
  const int oldCol = static_cast<int>(startCol);
  // Must precede LeaveTrail, which checks whether an item now lies in the old cell.
  LeavePendingDrop(oldRow, oldCol);
  LeaveTrail(oldRow, oldCol);
  EnterCell(row, col);
  state.playerRow = static_cast<std::int16_t>(row);
  state.playerCol = static_cast<std::int16_t>(col);
  DrawEnergyLine();
  DrawInventoryLine();
  return true;
}

void RunPlayerTurn() {
  float startRow = 0, startCol = 0;
  do {
    startRow = state.playerRow;
    startCol = state.playerCol;
    // Pace keys loop back for another key, so any number of them cost no step.
    state.keyCode = KeyCodeOf(ReadKey());
  } while (ActOnKey());
  StepPlayer(startRow, startCol);
}

}  // namespace gorvane
