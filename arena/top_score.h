// The top-score file GORVANE.TOP: one line with the date, the time and the highest score.
#pragma once

namespace gorvane {

inline constexpr const char* TopScoreFile = "GORVANE.TOP";

// Once at start-up: sets topScore from the file. A missing, empty or damaged file (or a folder
// of that name) leaves topScore at 0, without a message. A file the system refuses to read (no
// permission, an I/O error), or a symbolic link the console will not follow, also leaves
// topScore at 0, but is kept: it is never replaced in this run, and the program says so once
// when it ends.
void LoadTopScore();
// Replaces the file with today's date and time and the score, unless the file is kept. A failure
// stops the program with the console's message naming the error.
void StoreTopScore(const float& score);

}  // namespace gorvane
