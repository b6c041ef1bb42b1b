// Ball movement: the move decision, the animation from box to box, the one-second pause, the
// capture and the points, and the two scans that give every ball of a line its chance.
#include "marble/ball_movement.h"

#include <cmath>

#include "console/console.h"
#include "marble/board.h"
#include "marble/board_drawing.h"
#include "marble/scoring.h"
#include "marble/state.h"
#include "modules/jingles.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

constexpr int CaptureValue = 10;
constexpr int RowGValue = 25;
constexpr float MovePause_s = 1;

// Steps of the animation: a horizontal move in 8, a downward one in 7.
std::int16_t AnimationStep(int from, int to, float steps) {
  return static_cast<std::int16_t>(std::nearbyint(static_cast<float>(to - from) / steps));
}

// From box to box along one axis: the blank image over the ball's last place, then the ball
// at its next. No delay between positions.
void AnimateAcross(const CellPixels& from, const CellPixels& to, const ImageBuffer& ball) {
  const std::int16_t xs = AnimationStep(from.boxLeft, to.boxLeft, 8);
  const std::int16_t ys = AnimationStep(from.boxTop, to.boxTop, 7);
  if (xs != 0) {
    for (int x = from.boxLeft; xs > 0 ? x <= to.boxLeft : x >= to.boxLeft; x += xs) {
      if (x != from.boxLeft) DrawImageReplace(x - xs, from.boxTop, state.blankImage);
      DrawImageReplace(x, from.boxTop, ball);
    }
  }
  if (ys != 0) {
    for (int y = from.boxTop; ys > 0 ? y <= to.boxTop : y >= to.boxTop; y += ys) {
      if (y != from.boxTop) DrawImageReplace(from.boxLeft, y - ys, state.blankImage);
      DrawImageReplace(from.boxLeft, y, ball);
    }
  }
}

// A capture and the points of the move; they go to the ball's owner.
void ScoreArrival(std::int16_t owner, int column, int row) {
  const std::int16_t captured = state.BallGrid(column, row);
  if (captured > 0) {
    state.PlayerTable[captured].ballsOnBoard -= 1;
    AddPoints(state.PlayerTable[owner].gameScore, CaptureValue);
  }
  state.BallGrid(column, row) = owner;
  if (row == RowG) AddPoints(state.PlayerTable[owner].gameScore, RowGValue);
}

}  // namespace

void MoveBall(std::int16_t& scanColumn, std::int16_t& scanRow, const std::int16_t& scanKind) {
  const int column = scanColumn;
  const int row = scanRow;
  const std::int16_t owner = state.BallGrid(column, row);
  std::int16_t toColumn = 0;
  std::int16_t toRow = 0;
  // An empty cell has no ball to move (the scans never ask, but a ball of slot 0 would capture).
  if (owner <= 0 || !IsLinked(column, row, toColumn, toRow) ||
      state.BallGrid(toColumn, toRow) == owner) {
    return;
  }
  std::int16_t jingle = 5;
  PlayJingle(state.soundSwitch, jingle);
  const CellPixels from = CellGeometry(column, row);
  state.BallGrid(column, row) = 0;
  DrawImageReplace(from.boxLeft, from.boxTop, state.blankImage);
  if (toColumn == column + 1 && scanKind == ScanAlongRow) scanColumn = toColumn;
  if (toRow == row + 1 && scanKind == ScanDownColumn) scanRow = toRow;
  AnimateAcross(from, CellGeometry(toColumn, toRow), state.ballImages[owner]);
  WaitSeconds(MovePause_s);
  ScoreArrival(owner, toColumn, toRow);
}

void ScanRow(int row) {
  state.scanKind = ScanAlongRow;
  state.scanRow = static_cast<std::int16_t>(row);
  for (state.scanColumn = FirstColumn; state.scanColumn <= LastColumn; ++state.scanColumn) {
    if (state.BallGrid(state.scanColumn, state.scanRow) > 0) {
      MoveBall(state.scanColumn, state.scanRow, state.scanKind);
    }
  }
}

void ScanColumn(int column) {
  state.scanKind = ScanDownColumn;
  state.scanColumn = static_cast<std::int16_t>(column);
  for (state.scanRow = FirstRow; state.scanRow <= LastRow; ++state.scanRow) {
    if (state.BallGrid(state.scanColumn, state.scanRow) > 0) {
      MoveBall(state.scanColumn, state.scanRow, state.scanKind);
    }
  }
}

}  // namespace pelloran
