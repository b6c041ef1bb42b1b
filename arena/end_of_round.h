// The end of a round: its outcome, the difficulty of the next round, the score and the best and
// top scores, and "Do you want to compete again".
#pragma once

namespace gorvane {

// The outcome messages and the opponentSlots and item-value adjustments they bring.
void AnnounceOutcome();
// A round with energy left is scored into carriedEnergy; otherwise carriedEnergy stays.
void ScoreRound();
// The score, the best score (a new top score is stored and blinks) and the previous top score.
void ShowScores();
// Raises opponentSlots to at least 5 and asks "Do you want to compete again". True for Y or
// Enter: carriedEnergy is then at least 2000 and the continuation texts are shown.
bool AskToCompeteAgain();

}  // namespace gorvane
