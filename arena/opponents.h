// The opponents' turn: look-ahead, heading choice, the step and what it meets, birth and death.
#pragma once

#include <cstdint>

#include "arena/state.h"

namespace gorvane {

// Fills LookAheadSum for an opponent at (r, c): three cells of ValueGrid per heading, or the
// guard sum -40 where the heading's guard fails.
void LookAhead(int r, int c);
// Keeps or changes the heading by a scan of all eight from a random start: only a strictly
// better sum below the cap replaces the current one.
void ChooseHeading(Opponent& opponent);
// Brings record k to life with 100 units at (row, col), in both grids, and counts it among the
// living: a placed opponent at round set-up and a newborn alike.
void EnlistOpponent(int k, std::int16_t row, std::int16_t col);
// An opponent over 1000 meeting another splits off a newborn on a random free cell.
void GiveBirth(int parent);
// One living opponent's whole turn.
void MoveOpponent(int k);
// Every record in use when the phase began, in index order; ends early once the player is
// exhausted.
void RunOpponentTurn();

}  // namespace gorvane
