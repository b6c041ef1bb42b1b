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
// as no record, like a line that cannot be read. Returns the failure that ended it.
Status ReadTopScoreLine() {
  std::string date;
  std::string time;
  float score = 0;
  Status status = ReadItem(date);
  if (!Failed(status)) status = ReadItem(time);
  if (!Failed(status)) status = ReadItem(score);
  if (!Failed(status) && std::isfinite(score)) state.topScore = score;
  return status;
}

// A failure that says nothing of what the file holds: it is there, but the system would not
// let it be opened or read. A missing file, a folder in its place and damaged content are not.
bool RefusedBySystem(Status opened, Status read) {
  if (Failed(opened)) {
    return opened != Status::FileNotFound && opened != Status::PathFileAccessError &&
           opened != Status::BadFileName;
  }
  return read == Status::DiskMediaError;
}

}  // namespace

void LoadTopScore() {
  SetErrorTrap(true);
  const Status opened = OpenFile(TopScoreFile, FileMode::Reading);
  const std::string refusal = LinkRefusal();
  Status read = Status::Ok;
  if (!Failed(opened)) {
    read = ReadTopScoreLine();
    CloseFile();
  }
  SetErrorTrap(false);
  // Its record may be higher than any score of this run: replacing it would lose it.
  if (RefusedBySystem(opened, read)) {
    state.topScoreFileKept = true;
    const std::string why =
        refusal.empty() ? std::string(StatusName(Failed(opened) ? opened : read)) : refusal;
    SayAtEnd(std::string(TopScoreFile) + " could not be read (" + why +
             "), so it was left as it is: no top score of this run was stored in it");
  }
}

void StoreTopScore(const float& score) {
  if (state.topScoreFileKept) return;
  OpenFile(TopScoreFile, FileMode::Writing);
  WriteLine({DateText(), ", ", TimeText(), ",", static_cast<double>(score)}, FileStyle::Plain);
  CloseFile();
}

}  // namespace gorvane
