// Barbs, traps and grids: drop costs, the pending drop, pick-up refunds and opponent contacts.
#include "arena/items.h"

#include "console/console.h"

namespace {

void ClearCell(int row, int col) {
  OccupantGrid(row, col) = 0;
  ValueGrid(row, col) = 0;
}

void LayItem(float value, int foreground, int background, int row, int col) {
  SetColour(foreground, background);
  OccupantGrid(row, col) = value;
  ValueGrid(row, col) = value;
}

// A barb or grid: the opponent pays, the charge drops, and it is used up below 1.
void WearDown(Opponent& opponent, float harm, int row, int col) {
  opponent.energy -= harm;
  ValueGrid(row, col) -= 10;
  if (ValueGrid(row, col) < 1) ClearCell(row, col);
}

}  // namespace

void PressDropKey(float cost, float& itemsLeft, const std::string& glyph) {
  playerEnergy -= cost;
  if (itemsLeft > 0) {
    pendingDrop = glyph;
    itemsLeft -= 1;
  }
}

void LeavePendingDrop(int row, int col) {
  SetColour(15, 0);
  if (pendingDrop == barbGlyph) {
    LayItem(BarbValue, 10, 4, row, col);
  } else if (pendingDrop == trapGlyph) {
    LayItem(TrapValue, 14, 4, row, col);
  } else if (pendingDrop == gridGlyph) {
    LayItem(GridValue, 15, 2, row, col);
  }
  MoveCursor(row, col);
  PrintText(pendingDrop);
  pendingDrop = " ";
}

bool PickUpItem(float code, int row, int col) {
  float refund = 0;
  float* itemsLeft = nullptr;
  if (code == BarbValue) {
    refund = 10;
    itemsLeft = &barbsLeft;
  } else if (code == TrapValue) {
    refund = 10;
    itemsLeft = &trapsLeft;
  } else if (code == GridValue) {
    refund = 20;
    itemsLeft = &gridsLeft;
  } else {
    return false;
  }
  ClearCell(row, col);
  playerEnergy += refund;
  *itemsLeft += 1;
  return true;
}

bool HitItem(Opponent& opponent, float code, int row, int col) {
  if (code == BarbValue) {
    WearDown(opponent, 20, row, col);
  } else if (code == TrapValue) {
    ClearCell(row, col);
    opponent.energy -= 200;
  } else if (code == GridValue) {
    WearDown(opponent, 40, row, col);
  } else {
    return false;
  }
  return true;
}
