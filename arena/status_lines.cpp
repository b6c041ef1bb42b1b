// The status rows: energy, inventory and combat lines, each written from column 1.
#include "arena/status_lines.h"

#include <string>

#include "arena/state.h"
#include "console/console.h"

namespace gorvane {

// Each function moves to column 1 and prints over what stands on its row, without clearing it
// first. The energy template has 15 characters and the combat template 39, so row 24 needs
// BlankStatusRow between a combat line and an energy line, or the tail of the fight stays visible.
void BlankStatusRow(int row) {
  MoveCursor(row, 1);
  PrintText(std::string(40, ' '));
}

void DrawSetUpEnergyLine() {
  SetColour(15, 0);
  MoveCursor(24, 1);
  PrintFormatted(" ENERGY: #,###", {state.playerEnergy});
}

void DrawEnergyLine() {
  SetColour(state.playerEnergy < 200 ? 12 : 15, 0);
  MoveCursor(24, 1);
  PrintFormatted(" ENERGY: #,###-", {state.playerEnergy});
}

void DrawInventoryLine() {
  SetColour(15, 0);
  MoveCursor(25, 1);
  PrintFormatted(state.inventoryTemplate, {state.barbsLeft, state.trapsLeft, state.gridsLeft});
}

void DrawCombatLine(float opponentEnergy) {
  SetColour(12, 0);
  MoveCursor(24, 1);
  PrintFormatted(" Energy: ####-   COMBAT    Alien: ####-", {state.playerEnergy, opponentEnergy});
}

}  // namespace gorvane
