// The two status rows under the arena: the energy line (or the combat line during a fight) on
// row 24 and the inventory line on row 25.
#pragma once

namespace gorvane {

// Forty blanks across the row, in the current colours.
void BlankStatusRow(int row);
// Row 24 as the round set-up leaves it: " ENERGY: #,###" in 15 on 0.
void DrawSetUpEnergyLine();
// Row 24 after a player step: " ENERGY: #,###-", light red below 200.
void DrawEnergyLine();
// Row 25: the inventory template with the barbs, traps and grids left, in 15 on 0.
void DrawInventoryLine();
// Row 24 during a fight, in 12 on 0.
void DrawCombatLine(float opponentEnergy);

}  // namespace gorvane
