// Contact combat: exchanges of 25 units each way, the combat line, its sound and its pace.
#include "arena/combat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/waits.h"

namespace gorvane {

namespace {

// Runs a fight as repeated exchanges that cost both sides the same energy, each one sounded, drawn
// on the combat line and paced. The two entry points share the exchange and differ in who moved,
// in when they stop and in how a kill is booked. Both test for the end after an exchange, so a
// contact costs at least one.
constexpr float ExchangeLoss = 25;
constexpr float KillBonus = 100;
// The tone service takes nothing higher; a huge energy must not turn into a refused tone.
constexpr int HighestFrequency = 32767;

void Exchange(Opponent& opponent) {
  state.playerEnergy -= ExchangeLoss;
  opponent.energy -= ExchangeLoss;
}

void FightExchange(Opponent& opponent, float divisor) {
  Exchange(opponent);
  std::int16_t q = PitchValue(state.playerEnergy, divisor);
  CombatSound(state.soundSwitch, q);
  DrawCombatLine(opponent.energy);
}

}  // namespace

std::int16_t PitchValue(float energy, float divisor) {
  // An energy of 975 gives 195 with divisor 5; with divisor 10 it gives 97.5, which rounds to 98.
  const float q = std::nearbyint(energy / divisor);
  constexpr float low = std::numeric_limits<std::int16_t>::min();
  constexpr float high = std::numeric_limits<std::int16_t>::max();
  // The negated test also catches NaN, which must not reach the cast.
  if (!(q >= low)) return std::numeric_limits<std::int16_t>::min();
  if (q > high) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(q);
}

void CombatSound(float& soundSwitch, std::int16_t& q) {
  if (soundSwitch > 0) {
    if (q < -40) q = -40;
    // With q held at -40 or more the tone is at least 60. The sum is an int, so q = 32767 cannot
    // wrap before the cap.
    PlayTone(std::min(q + 100, HighestFrequency), 0.3);
    PlayTone(124, 0.5);
    PlayTone(3200, 0.4);
    PlayTone(126, 0.4);
    PlayTone(3200, 0.4);
    PlayTone(130, 0.3);
    PlayTone(3200, 0.3);
    PlayTone(124, 0.2);
  }
  PaceTick(0, 0.2f);
}

void PlayerStartedFight(int k) {
  Opponent& opponent = state.OpponentTable[k];
  do {
    FightExchange(opponent, 5);
  } while (!(opponent.energy < 1 || state.keyCode > 0 || state.playerEnergy < 1));
  BlankStatusRow(24);
  if (opponent.energy < 1) {
    // No Expire follows a kill on the player's turn, so the count drops here.
    state.liveOpponents -= 1;
    state.carriedEnergy += KillBonus;
    state.playerEnergy += KillBonus;
  }
}

void OpponentStartedFight(int k, int r, int c) {
  Opponent& opponent = state.OpponentTable[k];
  do {
    FightExchange(opponent, 10);
  } while (!(opponent.energy < 1 || state.playerEnergy < -1000));
  // liveOpponents stays as it is: MoveOpponent calls Expire afterwards, and that counts the death.
  if (opponent.energy < 1) {
    MoveCursor(r, c);
    PrintText(" ");
    state.carriedEnergy += KillBonus;
    state.OccupantGrid(r, c) = 0;
    state.ValueGrid(r, c) = 0;
  }
  BlankStatusRow(24);
}

}  // namespace gorvane
