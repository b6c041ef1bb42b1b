// The top-score file GORVANE.TOP: one line with the date, the time and the highest score.
#include "arena/top_score.h"

#include <cmath>
#include <string>

#include "arena/state.h"
#include "console/console.h"

namespace gorvane {

namespace {

// The date, the time and the score are read as one statement: the first read that fails ends
// it. Any finite number is the record as stored, whatever its size or sign (a player may have
// edited it); only a score that is not a number, or overflows to infinity, is damage and counts
// as no record, like a line that cannot be read.
void ReadTopScoreLine() {
  std::string date;
  std::string time;
  float score = 0;
  if (Failed(ReadItem(date)) || Failed(ReadItem(time)) || Failed(ReadItem(score))) return;
  if (std::isfinite(score)) state.topScore = score;
}

}  // namespace

void LoadTopScore() {
  SetErrorTrap(true);
  if (!Failed(OpenFile(TopScoreFile, FileMode::Reading))) {
    ReadTopScoreLine();
    CloseFile();
  }
  SetErrorTrap(false);
}

void StoreTopScore(const float& score) {
  OpenFile(TopScoreFile, FileMode::Writing);
  WriteLine({DateText(), ", ", TimeText(), ",", static_cast<double>(score)}, FileStyle::Plain);
  CloseFile();
}

}  // namespace gorvane
