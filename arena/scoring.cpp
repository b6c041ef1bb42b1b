// The score of a won round: items left at their worth, the energy carried, and a pace bonus.
#include "arena/scoring.h"

#include <algorithm>

#include "arena/state.h"

namespace gorvane {

float PaceBonus(float pace) {
  return 10 / (pace < LargestPaceScoredAsZero ? FastestScoredPace : pace);
}

float RoundScore() {
  const float score = state.TrapValue * state.trapsLeft + state.carriedEnergy +
                      state.BarbValue * state.barbsLeft + state.GridValue * state.gridsLeft +
                      PaceBonus(state.paceInterval);
  return std::min(score, ScoreCap);
}

}  // namespace gorvane
