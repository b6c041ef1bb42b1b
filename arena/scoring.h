// The score of a won round: items left at their worth, the energy carried, and a pace bonus.
#pragma once

namespace gorvane {

inline constexpr float ScoreCap = 99999;
// The smallest pace above 0 that Tab reaches; a pace of 0 is scored as this pace, so the bonus
// stays finite: 10 / 0.02 = 500.
inline constexpr float FastestScoredPace = 0.02f;
// Paces below half a step are 0 or what single-precision steps leave of it (Tab and Shift+Tab
// can leave 3.9e-7) and score as 0. One step's own residue (0.01999997 after 19 Tabs from 0.4)
// is a pace like any other and scores 10 / pace.
inline constexpr float LargestPaceScoredAsZero = FastestScoredPace / 2;

// 10 / paceInterval, with paces below LargestPaceScoredAsZero scored as FastestScoredPace.
float PaceBonus(float pace);
// TrapValue x trapsLeft + carriedEnergy + BarbValue x barbsLeft + GridValue x gridsLeft +
// PaceBonus(paceInterval), at most ScoreCap.
float RoundScore();

}  // namespace gorvane
