// Energy packets and power coins: tossed in during play, taken by whoever gets there first.
#include "arena/coins.h"

#include <cmath>

#include "arena/placement.h"
#include "console/console.h"

namespace gorvane {

void TossCoin() {
  if (std::floor(Random() * 5) != 1) return;
  SetColour(14, 0);
  PlaceObject(CoinGlyphCode, CoinValue);
}

bool PlayerTakesFood(float code) {
  if (code != CoinValue && code != PacketValue) return false;
  state.playerEnergy += code;
  return true;
}

bool OpponentEatsFood(Opponent& opponent, float code, int row, int col) {
  if (code != CoinValue && code != PacketValue) return false;
  opponent.energy += code;
  state.OccupantGrid(row, col) = 0;
  state.ValueGrid(row, col) = 0;
  return true;
}

}  // namespace gorvane
