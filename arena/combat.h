// Contact combat between the player and one opponent, exchange by exchange.
#pragma once

#include <cstdint>

namespace gorvane {

// The 16-bit pitch value of an exchange: energy / divisor rounded half to even, held at the
// 16-bit limits instead of wrapping.
std::int16_t PitchValue(float energy, float divisor);
// The sound of one exchange (when the sound is on) and its pacing step of 0.2 s (always).
void CombatSound(float& soundSwitch, std::int16_t& q);
// The player ran into opponent k: stops at once when a key was read this tick, otherwise when
// one side is exhausted. A kill is worth 100 to the player and 100 to carriedEnergy.
void PlayerStartedFight(int k);
// Opponent k at (r, c) ran into the player: goes on until the opponent is dead or the player is
// below -1000. A kill clears the opponent's cell and adds 100 to carriedEnergy.
void OpponentStartedFight(int k, int r, int c);

}  // namespace gorvane
