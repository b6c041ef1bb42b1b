// The status rows: energy, inventory and combat lines, each written from column 1.
#include "arena/status_lines.h"

#include <string>

#include "arena/state.h"
#include "console/console.h"

void BlankStatusRow(int row) {
  MoveCursor(row, 1);
  PrintText(std::string(40, ' '));
}

void DrawSetUpEnergyLine() {
  SetColour(15, 0);
  MoveCursor(24, 1);
  PrintFormatted(" ENERGY: #,###", {playerEnergy});
}

void DrawEnergyLine() {
  SetColour(playerEnergy < 200 ? 12 : 15, 0);
  MoveCursor(24, 1);
  PrintFormatted(" ENERGY: #,###-", {playerEnergy});
}

void DrawInventoryLine() {
  SetColour(15, 0);
  MoveCursor(25, 1);
  PrintFormatted(inventoryTemplate, {barbsLeft, trapsLeft, gridsLeft});
}

void DrawCombatLine(float opponentEnergy) {
  SetColour(12, 0);
  MoveCursor(24, 1);
  PrintFormatted(" Energy: ####-   COMBAT    Alien: ####-", {playerEnergy, opponentEnergy});
}
