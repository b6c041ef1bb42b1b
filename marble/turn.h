// One turn: the move chosen by key or by the computer, then a row or column rotation with its
// scans, or a ball started in an open column, or a refusal.
#pragma once

namespace pelloran {

inline constexpr const char* TurnPrompt =
    ", select:    <#> for column,   <A-G> for row,   or <S>tart Ball ";

// Plays currentPlayer's turn. Sets moveKey (0 when the move was refused or meant nothing, so
// the same player chooses again) and lastHumanKeyCode (27: Esc ends the game).
void PlayTurn();

}  // namespace pelloran
