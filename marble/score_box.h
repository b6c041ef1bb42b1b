// The top-ten score box: the ten best winning games, kept in PELLORAN.TOP and shown after every
// game with the best winning score of this run.
#pragma once

#include <cstdint>

namespace pelloran {

inline constexpr const char* ScoreBoxFile = "PELLORAN.TOP";
inline constexpr const char* ScoreBoxLineFormat =
    "\\             \\  Score: #,###   Marbles: #   \\     \\";

// Fills TopTen slots 10, 9, ... from the file, one whole line each, passing over a line that
// cannot be read as one (a short line, a word for a number, damaged bytes) and reading on, until
// ten are filled or the file ends. Slots not filled keep what they held. Nothing is shown. A
// file the system refuses to read (no permission, an I/O error), or a symbolic link the console
// will not follow, is kept: it is never replaced in this run, and the program says so once when
// it ends.
void ReadTopTen();
// Replaces the file with TopTen slots 10 down to 1, one quoted line each, unless the file is
// kept. A failure stops the writing and keeps the old file whole; nothing is reported.
void WriteTopTen();
// Sorts TopTen slots 0-10 by score, ascending, swapping neighbours; equal scores never swap.
void SortTopTen();

// Whether a winning score earns the congratulation (beats the tenth entry or bestScore) and
// whether it is saved (beats the tenth entry and is at least bestScore). With `winner` 0 (a game
// ended by Esc) neither.
bool EarnsCongratulation(std::int16_t winner);
bool EarnsPlaceInFile(std::int16_t winner);

// The box for `winner` (0 after Esc) on the cleared 80-column screen: the file read, the ten
// lines, the best score, the congratulation, this game's line, the saving and the new best.
void ShowScoreBox(std::int16_t winner);

}  // namespace pelloran
