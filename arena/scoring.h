// The score of a won round: items left at their worth, the energy carried, and a pace bonus.
#pragma once

inline constexpr float ScoreCap = 99999;
// The smallest pace above 0 that Tab reaches; a pace of 0 (or a rounding residue below this)
// is scored as this pace, so the bonus stays finite: 10 / 0.02 = 500.
inline constexpr float FastestScoredPace = 0.02f;

// 10 / paceInterval, with paces below FastestScoredPace scored as that pace.
float PaceBonus(float pace);
// TrapValue x trapsLeft + carriedEnergy + BarbValue x barbsLeft + GridValue x gridsLeft +
// PaceBonus(paceInterval), at most ScoreCap.
float RoundScore();
