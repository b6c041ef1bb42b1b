// The score of a won round: items left at their worth, the energy carried, and a pace bonus.
#include "arena/scoring.h"

#include <algorithm>

#include "arena/state.h"

float PaceBonus(float pace) {
  return 10 / (pace < LargestPaceScoredAsZero ? FastestScoredPace : pace);
}

float RoundScore() {
  const float score = TrapValue * trapsLeft + carriedEnergy + BarbValue * barbsLeft +
                      GridValue * gridsLeft + PaceBonus(paceInterval);
  return std::min(score, ScoreCap);
}
