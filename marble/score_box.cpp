// The top-ten score box: the ten best winning games, kept in PELLORAN.TOP and shown after every
// game with the best winning score of this run.
#include "marble/score_box.h"

#include <cmath>
#include <string>
#include <utility>

#include "console/console.h"
#include "marble/scoring.h"
#include "marble/screen_text.h"
#include "marble/state.h"
#include "modules/figures.h"

namespace pelloran {

namespace {

constexpr int BoxColumn = 9;
constexpr int LineColumn = 14;
constexpr const char* BoxTitle = " [ PELLORAN TOP TEN SCOREBOX ] ";

// Every score and marble count the program writes came from a 16-bit field; a number outside
// that range is no entry of this file (and would not fit the box).
bool SixteenBitWhole(float number) { return number >= -32768.0f && number <= 32767.0f; }

// Name, score, marbles and date, and nothing more on the line.
bool ReadEntry(ScoreEntry& entry) {
  ScoreEntry read;
  if (Failed(ReadItem(read.name)) || LastItemEndedLine()) return false;
  if (Failed(ReadItem(read.score)) || LastItemEndedLine()) return false;
  if (Failed(ReadItem(read.marbles)) || LastItemEndedLine()) return false;
  if (Failed(ReadItem(read.date)) || !LastItemEndedLine()) return false;
  if (!SixteenBitWhole(read.score) || !SixteenBitWhole(read.marbles)) return false;
  entry = std::move(read);
  return true;
}

std::string Run(int length, char code) {
  return std::string(static_cast<std::size_t>(length), code);
}

// 62 columns from column 9 on rows 3-20: a blank row, then a double frame around rows 5-19.
void DrawBoxFrame() {
  constexpr int Inside = 58;
  const int titleRuns = Inside - static_cast<int>(std::string(BoxTitle).size());
  const int leftRun = titleRuns / 2;
  PrintAt(3, BoxColumn, Run(Inside + 4, ' '));
  PrintAt(4, BoxColumn,
          " \xC9" + Run(leftRun, '\xCD') + BoxTitle + Run(titleRuns - leftRun, '\xCD') + "\xBB ");
  for (int row = 5; row <= 19; ++row) PrintAt(row, BoxColumn, " \xBA" + Run(Inside, ' ') + "\xBA ");
  PrintAt(20, BoxColumn, " \xC8" + Run(Inside, '\xCD') + "\xBC ");
}

void PrintEntry(int row, const ScoreEntry& entry) {
  MoveCursor(row, LineColumn, 0);
  PrintFormatted(state.lineFormat, {entry.name, static_cast<double>(entry.score),
                                    static_cast<double>(entry.marbles), entry.date});
}

std::int16_t WinnerScore(std::int16_t winner) { return state.PlayerTable.at(winner).gameScore; }

}  // namespace

void ReadTopTen() {
  SetErrorTrap(true);
  if (!Failed(OpenFile(state.scoreFile, FileMode::Reading))) {
    for (int k = 10; k >= 1 && ReadEntry(state.TopTen.at(k)); --k) {
    }
    CloseFile();
  }
  SetErrorTrap(false);
}

void WriteTopTen() {
  SetErrorTrap(true);
  if (!Failed(OpenFile(state.scoreFile, FileMode::Writing))) {
    for (int k = 10; k >= 1; --k) {
      const ScoreEntry& entry = state.TopTen.at(k);
      const Status wrote = WriteLine({entry.name, static_cast<double>(entry.score),
                                      static_cast<double>(entry.marbles), entry.date},
                                     FileStyle::Quoted);
      if (Failed(wrote)) break;
    }
    CloseFile();
  }
  SetErrorTrap(false);
}

void SortTopTen() {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int k = 0; k <= 9; ++k) {
      if (state.TopTen.at(k).score > state.TopTen.at(k + 1).score) {
        std::swap(state.TopTen.at(k), state.TopTen.at(k + 1));
        swapped = true;
      }
    }
  }
}

bool EarnsCongratulation(std::int16_t winner) {
  if (winner == 0) return false;
  const float score = WinnerScore(winner);
  return score > state.TopTen[1].score || score > state.bestScore;
}

bool EarnsPlaceInFile(std::int16_t winner) {
  if (winner == 0) return false;
  const float score = WinnerScore(winner);
  return score > state.TopTen[1].score && score >= state.bestScore;
}

void ShowScoreBox(std::int16_t winner) {
  if (!state.scoreBoxOpened) {
    state.scoreBoxOpened = true;
    state.scoreFile = ScoreBoxFile;
    state.TopTen = {};
    state.lineFormat = ScoreBoxLineFormat;
  }
  const PlayerSlot& player = state.PlayerTable.at(winner);
  state.TopTen[0] = {player.name, static_cast<float>(player.gameScore),
                     static_cast<float>(player.ballsInRowG), DateStamp()};
  ReadTopTen();
  SetColour(12, 0);
  DrawBoxFrame();
  SetColour(15, 0);
  for (int k = 10; k >= 1; --k) PrintEntry(16 - k, state.TopTen.at(k));
  SetColour(14, 0);
  MoveCursor(16, LineColumn, 0);
  PrintFormatted("Best Current Score:  #,###", {state.bestScore});
  if (EarnsCongratulation(winner)) {
    PrintAt(17, LineColumn, "  CONGRATULATIONS!  ");
    float alwaysOn = 2;
    AlertWarble(alwaysOn);
  }
  SetColour(player.colour, 0);
  PrintEntry(18, state.TopTen[0]);
  SetColour(12, 0);
  if (EarnsPlaceInFile(winner)) {
    SortTopTen();
    WriteTopTen();
  }
  if (winner != 0 && state.bestScore < player.gameScore) state.bestScore = player.gameScore;
}

}  // namespace pelloran
