// pelloran's program-wide state: the board, the players, the images, the score box and the key
// variables, with their values at program start, in one struct. ResetPelloranState() assigns a
// fresh one, so a value added to the struct is reset with the rest (start-up and tests).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"

namespace pelloran {

// Board columns 1-10 (named "1".."9", "0") and rows 1-7 (A-G), inside a border of cells that
// hold no ring: columns 0 and 11, rows 0 and 8.
inline constexpr int FirstColumn = 1, LastColumn = 10, FirstRow = 1, LastRow = 7;
inline constexpr int RowG = 7;

// Ring openings; the border holds 0.
inline constexpr std::int16_t OpeningUp = 1, OpeningRight = 2, OpeningDown = 3, OpeningLeft = 4;

// A 16-bit grid over columns 0-11 and rows 0-8, addressed (column, row).
struct BoardGrid {
  static constexpr int Columns = 12, Rows = 9;
  std::array<std::array<std::int16_t, Rows>, Columns> cells{};
  std::int16_t& operator()(int column, int row);
};

struct PlayerSlot {
  std::string name;         // at most 12 characters; empty for a slot without a player
  std::int16_t colour = 0;  // slot + 8 for a human, 12 for the computer, 0 when empty
  std::int16_t ballsOnBoard = 0;
  std::int16_t ballsInRowG = 0;
  std::int16_t gameScore = 0;
  std::int16_t totalScore = 0;  // since program start
};

// One line of the top-ten score box.
struct ScoreEntry {
  std::string name;
  float score = 0;
  float marbles = 0;
  std::string date;  // ddMMMyy
};

struct State {
  // ---- Board and players ----------------------------------------------------------------------

  BoardGrid OpeningGrid;  // 1 up, 2 right, 3 down, 4 left
  BoardGrid BallGrid;     // 0 empty, else the owning slot 1-4
  // Slots 1-4 are the players; slot 0 is never a player and stays empty.
  std::array<PlayerSlot, 5> PlayerTable{};

  std::int16_t ballsToWin = 1;
  std::int16_t computerSlot = 0;  // 0 or 4
  std::int16_t nameCount = 0;     // human names entered so far
  float soundSwitch = 2;          // on (2) at program start, 0 when off
  std::int16_t screenWidth = 40;  // the width setting for ClearStatusRow and PressAnyKey

  // The melody of the last PlayTune, replayed on the set-up screen.
  std::string tuneText;

  // ---- One game ---------------------------------------------------------------------------------

  std::int16_t currentPlayer = 0;
  std::int16_t moveKey = 0;  // 65-71 a row, 48-57 a column, 83 a start; 0 refused or nothing
  std::int16_t winner = 0;
  std::string turnPrompt;
  std::int16_t ringColour = 8;  // the colour of the next rings drawn, cycling 9-15
  // The cell a scan is visiting, and which scan: 2 along a row, 3 down a column.
  std::int16_t scanColumn = 0;
  std::int16_t scanRow = 0;
  std::int16_t scanKind = 0;
  std::int16_t lastHumanKeyCode = 0;  // of this turn's move key; 27 (Esc) ends the game

  // ---- The computer player ----------------------------------------------------------------------

  std::int16_t startSearchColumn = 1;  // 0 and 11 also mean its last start failed
  std::int16_t patienceCount = 0;      // kept across games
  std::int16_t patienceLimit = 0;      // ballsToWin + 2, set at every game start

  // ---- Images, built once per run ---------------------------------------------------------------

  ImageBuffer blankImage;
  std::array<ImageBuffer, 5> ballImages{};  // slots 1-4

  // ---- The score box ----------------------------------------------------------------------------

  bool scoreBoxOpened = false;          // the table and the file name are set up on the first visit
  std::array<ScoreEntry, 11> TopTen{};  // 10 the best, 1 the tenth best, 0 the game just played
  std::int16_t bestScore = 0;
  std::string scoreFile;
  bool scoreFileKept = false;  // the file is there but could not be read: never replaced this run
  std::string lineFormat;

  // ---- The key variables every key read shares ----------------------------------------------

  std::string keyText;
  std::int16_t keyCode = 0;
  std::int16_t keyLetter = 0;
  std::int16_t keyDigit = 0;
};

inline State state;

// Puts every value of the state back to its program-start value.
void ResetPelloranState();

}  // namespace pelloran
