// Barbs, traps and grids: drop costs, the pending drop, pick-up refunds and opponent contacts.
#include "arena/items.h"

#include "console/console.h"

namespace gorvane {

namespace {

// Handles barbs, traps and grids from the drop key to their removal. OccupantGrid keeps the value
// an item was laid with, which identifies its kind, while ValueGrid holds the charge that wears
// down. Kinds are told apart by comparison with the current item values, so those must not change
// while items lie in the arena.
void ClearCell(int row, int col) {
  state.OccupantGrid(row, col) = 0;
  state.ValueGrid(row, col) = 0;
}

void LayItem(float value, int foreground, int background, int row, int col) {
  SetColour(foreground, background);
  state.OccupantGrid(row, col) = value;
  state.ValueGrid(row, col) = value;
}

// A barb or grid: the opponent pays, the charge drops, and it is used up below 1.
void WearDown(Opponent& opponent, float harm, int row, int col) {
  opponent.energy -= harm;
  // Only the charge falls; the occupant code stays, so a worn item is still recognised. A charge
  // of 25 goes to 15, 5 and -5, and the third hit clears the cell.
  state.ValueGrid(row, col) -= 10;
  if (state.ValueGrid(row, col) < 1) ClearCell(row, col);
}

}  // namespace

void PressDropKey(float cost, float& itemsLeft, const std::string& glyph) {
  state.playerEnergy -= cost;
  if (itemsLeft > 0) {
    state.pendingDrop = glyph;
    itemsLeft -= 1;
  }
}

void LeavePendingDrop(int row, int col) {
  SetColour(15, 0);
  if (state.pendingDrop == state.barbGlyph) {
    LayItem(state.BarbValue, 10, 4, row, col);
  } else if (state.pendingDrop == state.trapGlyph) {
    LayItem(state.TrapValue, 14, 4, row, col);
  } else if (state.pendingDrop == state.gridGlyph) {
    LayItem(state.GridValue, 15, 2, row, col);
  }
  MoveCursor(row, col);
  PrintText(state.pendingDrop);
  // Back to a blank, so the next step erases the player's old glyph without laying anything.
  state.pendingDrop = " ";
}

bool PickUpItem(float code, int row, int col) {
  float refund = 0;
  float* itemsLeft = nullptr;
  if (code == state.BarbValue) {
    refund = 10;
    itemsLeft = &state.barbsLeft;
  } else if (code == state.TrapValue) {
    refund = 10;
    itemsLeft = &state.trapsLeft;
  } else if (code == state.GridValue) {
    refund = 20;
    itemsLeft = &state.gridsLeft;
  } else {
    return false;
  }
  ClearCell(row, col);
  // The refund ignores wear: a barb costs 20 to drop and returns 10 whatever its charge.
  state.playerEnergy += refund;
  *itemsLeft += 1;
  return true;
}

bool HitItem(Opponent& opponent, float code, int row, int col) {
  if (code == state.BarbValue) {
    WearDown(opponent, 20, row, col);
  } else if (code == state.TrapValue) {
    // Clearing the cell first leaves it free for StepOpponent, which runs next.
    ClearCell(row, col);
    opponent.energy -= 200;
  } else if (code == state.GridValue) {
    WearDown(opponent, 40, row, col);
  } else {
    return false;
  }
  return true;
}

}  // namespace gorvane
