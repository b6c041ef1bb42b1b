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

// The lines of a file looked at for its ten entries, damaged ones included: far more than the
// program writes, few enough that any file is read at once.
constexpr int LinesLookedAt = 100;

// The widest a line may be drawn from column 14 without reaching the frame at column 69.
constexpr std::size_t LineRoom = 55;

// One line as an entry: name, score, marbles and date, and nothing more on it. Any finite
// number is taken as written (a file this program did not write may hold wider ones than its
// own). `problem` keeps the failure when the line gave no entry.
bool ReadEntry(ScoreEntry& entry, Status& problem) {
  ScoreEntry read;
  problem = ReadItem(read.name);
  if (Failed(problem) || LastItemEndedLine()) return false;
  problem = ReadItem(read.score);
  if (Failed(problem) || LastItemEndedLine()) return false;
  problem = ReadItem(read.marbles);
  if (Failed(problem) || LastItemEndedLine()) return false;
  problem = ReadItem(read.date);
  if (Failed(problem) || !LastItemEndedLine()) return false;
  entry = std::move(read);
  return true;
}

// Fills slots 10, 9, ... from the lines that are whole entries, passing over the others, so that
// a damaged line costs no other. Returns what ended the reading: InputPastEnd at the end of the
// file, the system's refusal to read on, or Ok.
Status ReadEntries() {
  int k = 10;
  for (int line = 0; k >= 1 && line < LinesLookedAt; ++line) {
    Status problem = Status::Ok;
    if (ReadEntry(state.TopTen.at(k), problem)) {
      --k;
      continue;
    }
    if (problem == Status::InputPastEnd || problem == Status::DiskMediaError) return problem;
    if (const Status skipped = SkipRestOfLine(); Failed(skipped)) return skipped;
  }
  return Status::Ok;
}

// A failure that says nothing of what the file holds: it is there, but the system would not
// let it be opened or read (or it is a link that is not followed). A missing file, a folder in
// its place and damaged content are not.
bool RefusedBySystem(Status opened, Status read) {
  if (Failed(opened)) {
    return opened != Status::FileNotFound && opened != Status::PathFileAccessError &&
           opened != Status::BadFileName;
  }
  return read == Status::DiskMediaError;
}

// Its entries may beat any of this run: replacing it would lose them.
void KeepScoreFile(const std::string& why) {
  state.scoreFileKept = true;
  SayAtEnd(state.scoreFile + " could not be read (" + why +
           "), so it was left as it is: no score of this run was stored in it");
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

// A number too wide for its field widens the line behind a "%"; one so wide that the line would
// run over the frame (only a file this program did not write holds one) is cut at the frame.
void PrintEntry(int row, const ScoreEntry& entry) {
  MoveCursor(row, LineColumn, 0);
  std::string line = FormatText(state.lineFormat, {entry.name, static_cast<double>(entry.score),
                                                   static_cast<double>(entry.marbles), entry.date});
  if (line.size() > LineRoom) line.resize(LineRoom);
  PrintText(line);
}

std::int16_t WinnerScore(std::int16_t winner) { return state.PlayerTable.at(winner).gameScore; }

}  // namespace

void ReadTopTen() {
  SetErrorTrap(true);
  const Status opened = OpenFile(state.scoreFile, FileMode::Reading);
  const std::string refusal = LinkRefusal();
  Status read = Status::Ok;
  if (!Failed(opened)) {
    read = ReadEntries();
    CloseFile();
  }
  SetErrorTrap(false);
  if (RefusedBySystem(opened, read)) {
    KeepScoreFile(refusal.empty() ? std::string(StatusName(Failed(opened) ? opened : read))
                                  : refusal);
  }
}

void WriteTopTen() {
  if (state.scoreFileKept) return;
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
