// The opponents: they look three cells ahead, steer for food, feed, fight, breed and expire.
#include "arena/opponents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arena/coins.h"
#include "arena/combat.h"
#include "arena/items.h"
#include "arena/placement.h"
#include "console/console.h"
#include "modules/random_draw.h"

namespace gorvane {

namespace {

// Plays the opponents' turn. For each living record MoveOpponent sums the values ahead, picks a
// heading, settles what the target cell holds, tries to step and finally buries the opponent if
// its energy is below 1. OccupantGrid decides what is met and whether a cell is free; ValueGrid
// steers the look-ahead. The two grids and the record must therefore change together.
constexpr float GuardSum = -40;
constexpr float SumCap = 250;
constexpr float MeetingBonus = 30;
constexpr float BirthThreshold = 1000;
constexpr float EnergyAfterBirth = 400;
constexpr float FreshOpponentEnergy = 100;
constexpr float StepCost = 1;
constexpr float TrailCeiling = 2;
constexpr float DeathMarkOffset = -2;

// Headings run clockwise from 1 (up) to 8 (up and left). With these guards, three single steps
// from an interior cell stay within rows 0 to 25 and columns 0 to 42, which the border ring
// covers.
bool GuardHolds(int h, int r, int c) {
  switch (h) {
    case 1:
    case 2:
      return r > 2;
    case 3:
      return c < 40;
    case 4:
      return r < 20 && c < 40;
    case 5:
      return r < 25;
    case 6:
      return r < 25 && c > 2;
    case 7:
      return c > 2;
    default:
      return r > 2 && c > 2;
  }
}

void WriteAt(int row, int col, const std::string& text) {
  MoveCursor(row, col);
  PrintText(text);
}

// Opponent k runs into another opponent (or, held by the frame, into itself).
void MeetOpponent(int k, int row, int col) {
  Opponent& opponent = state.OpponentTable[k];
  opponent.energy += MeetingBonus;
  // Raises the value of the met cell, which later look-aheads read. At 980 the bonus makes 1010,
  // so a birth follows and leaves the parent 400.
  state.ValueGrid(row, col) = opponent.energy;
  if (opponent.energy > BirthThreshold && state.opponentSlots < OpponentRecords) GiveBirth(k);
}

// What the target holds, first matching rule first.
void MeetTarget(int k, float code, int r, int c, int row, int col) {
  Opponent& opponent = state.OpponentTable[k];
  // Items and food are tested before the plain range check below, which takes any remaining code
  // under 26 as an opponent's record number.
  if (HitItem(opponent, code, row, col)) return;
  if (OpponentEatsFood(opponent, code, row, col)) return;
  if (code == PlayerCode) {
    OpponentStartedFight(k, r, c);
  } else if (code < 26) {
    MeetOpponent(k, row, col);
  }
}

// Into the target when it is free now; otherwise blocked, with no step cost.
void StepOpponent(int k, int r, int c, int row, int col) {
  Opponent& opponent = state.OpponentTable[k];
  // Read again after the meeting: eaten food or a sprung trap has freed the cell, while a player
  // or another opponent still blocks it. Heading 0 makes ChooseHeading start from a random one
  // next turn.
  if (state.OccupantGrid(row, col) != 0) {
    opponent.heading = 0;
    return;
  }
  // Must come before the target's value is overwritten. A target worth 0 leaves a trail of -1; the
  // player's trail of 20 leaves 2, because of the ceiling.
  state.ValueGrid(r, c) = std::min(state.ValueGrid(row, col) - 1, TrailCeiling);
  opponent.energy -= StepCost;
  state.OccupantGrid(r, c) = 0;
  SetColour(12, 0);
  WriteAt(r, c, " ");
  if (opponent.energy > 0) {
    state.OccupantGrid(row, col) = static_cast<float>(k);
    state.ValueGrid(row, col) = opponent.energy;
    WriteAt(row, col, state.opponentGlyph);
    opponent.row = static_cast<float>(row);
    opponent.col = static_cast<float>(col);
  }
}

void Expire(Opponent& opponent, float targetValueBefore) {
  // The record still names the old cell if the last step used up the energy, so the mark goes
  // where the opponent was last drawn.
  const int row = static_cast<int>(std::nearbyint(opponent.row));
  const int col = static_cast<int>(std::nearbyint(opponent.col));
  WriteAt(row, col, "+");
  state.OccupantGrid(row, col) = 0;
  state.ValueGrid(row, col) = targetValueBefore + DeathMarkOffset;
  state.liveOpponents -= 1;
}

}  // namespace

void LookAhead(int r, int c) {
  for (int h = 1; h <= 8; ++h) {
    if (!GuardHolds(h, r, c)) {
      state.LookAheadSum[h] = GuardSum;
      continue;
    }
    const int dr = HeadingRowStep[h], dc = HeadingColStep[h];
    state.LookAheadSum[h] = state.ValueGrid(r + dr, c + dc) +
                            state.ValueGrid(r + 2 * dr, c + 2 * dc) +
                            state.ValueGrid(r + 3 * dr, c + 3 * dc);
  }
}

void ChooseHeading(Opponent& opponent) {
  int g = DrawWhole(10, 1, 8);
  const int start = g;
  // LookAheadSum is filled for headings 1 to 8 only, so 0 must be replaced before it serves as an
  // index.
  if (opponent.heading == 0) opponent.heading = static_cast<float>(g);
  do {
    // From a start of 6 the scan visits 7, 8, 1 and so on, ending with 6. On equal sums the first
    // one visited wins.
    g = g == 8 ? 1 : g + 1;
    const float current = state.LookAheadSum[static_cast<int>(opponent.heading)];
    // The cap applies to candidates only: a current heading with a sum of 300 is kept, since
    // nothing below 250 beats it.
    if (state.LookAheadSum[g] > current && state.LookAheadSum[g] < SumCap) {
      opponent.heading = static_cast<float>(g);
    }
  } while (g != start);
}

void GiveBirth(int parent) {
  const float parentEnergy = state.OpponentTable[parent].energy;
  state.OpponentTable[parent].energy = EnergyAfterBirth;
  state.opponentSlots += 1;
  const int m = static_cast<int>(state.opponentSlots);
  SetColour(9, 4);
  std::int16_t row = 0, col = 0;
  if (!PlaceAtRandom(state.soundSwitch, OpponentGlyphCode, row, col)) {
    // A full arena has no room for a newborn: no birth.
    state.opponentSlots -= 1;
    // Undoes the charge made above, so a failed birth costs the parent nothing.
    state.OpponentTable[parent].energy = parentEnergy;
    return;
  }
  EnlistOpponent(m, row, col);
}

void EnlistOpponent(int k, std::int16_t row, std::int16_t col) {
  Opponent& opponent = state.OpponentTable[k];
  opponent.energy = FreshOpponentEnergy;
  state.liveOpponents += 1;
  state.OccupantGrid(row, col) = static_cast<float>(k);
  state.ValueGrid(row, col) = FreshOpponentEnergy;
  opponent.row = row;
  opponent.col = col;
}

void MoveOpponent(int k) {
  Opponent& opponent = state.OpponentTable[k];
  const int r = static_cast<int>(std::nearbyint(opponent.row));
  const int c = static_cast<int>(std::nearbyint(opponent.col));
  LookAhead(r, c);
  ChooseHeading(opponent);
  const int h = static_cast<int>(opponent.heading);
  float targetRow = static_cast<float>(r + HeadingRowStep[h]);
  float targetCol = static_cast<float>(c + HeadingColStep[h]);
  ClampToArena(targetRow, targetCol);
  const int row = static_cast<int>(targetRow), col = static_cast<int>(targetCol);
  const float code = state.OccupantGrid(row, col);
  // Saved before the meeting, which may clear or change the cell; Expire bases the death mark's
  // value on it.
  const float valueBefore = state.ValueGrid(row, col);
  if (code > 0) MeetTarget(k, code, r, c, row, col);
  StepOpponent(k, r, c, row, col);
  if (opponent.energy < 1) Expire(opponent, valueBefore);
}

void RunOpponentTurn() {
  // Fixed before the loop, so an opponent born during this turn first moves in the next tick.
  const int n = static_cast<int>(state.opponentSlots);
  for (int k = 1; k <= n; ++k) {
    if (state.OpponentTable[k].energy > 0) MoveOpponent(k);
    if (state.playerEnergy < 1) return;
  }
}

}  // namespace gorvane
