// One turn: the move chosen by key or by the computer, then a row or column rotation with its
// scans, or a ball started in an open column, or a refusal.
#include "marble/turn.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "marble/ball_movement.h"
#include "marble/board.h"
#include "marble/board_drawing.h"
#include "marble/computer.h"
#include "marble/screen_text.h"
#include "marble/state.h"
#include "modules/figures.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

bool ComputersTurn() { return state.currentPlayer == state.computerSlot; }

PlayerSlot& Mover() { return state.PlayerTable.at(state.currentPlayer); }

// The name and the prompt, then the last key typed. Only a key with a letter of its own is a
// move: Enter, Tab, control and extended keys leave no letter and mean nothing.
void ReadHumanMove() {
  MoveCursor(25, 5, 0);
  PrintText(Mover().name + state.turnPrompt);
  do {
    PollLastKey(state.keyText, state.keyCode, state.keyLetter, state.keyDigit);
  } while (state.keyCode == 0);
  state.lastHumanKeyCode = state.keyCode;
  const bool hasLetter = state.keyCode > 26 && state.keyCode <= 255;
  state.moveKey = hasLetter ? state.keyLetter : 0;
}

// Turns and redraws one ring in the current ringColour, with its chirp.
void TurnRing(int column, int row) {
  QuarterTurn(column, row);
  ColourChirp(state.soundSwitch, state.ringColour);
  const CellPixels cell = CellGeometry(column, row);
  DrawRing(state.OpeningGrid(column, row), state.ringColour, cell.centreX, cell.centreY);
}

// Balls in the row above may drop into the rotated row or move along their own.
void RotateRow(int row) {
  PlayMusic("MF");
  StepRingColour();
  for (int column = FirstColumn; column <= LastColumn; ++column) TurnRing(column, row);
  ScanRow(row);
  if (row > FirstRow) ScanRow(row - 1);
}

void RotateColumn(int column) {
  StepRingColour();
  for (int row = FirstRow; row <= LastRow; ++row) TurnRing(column, row);
  ScanColumn(column);
}

void Refuse(int column, const char* message) {
  PrintAt(25, column, message);
  AlertWarble(state.soundSwitch);
  WaitSeconds(2);
}

bool AnyColumnOpen() {
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    if (IsOpenColumn(column)) return true;
  }
  return false;
}

// Only a digit key counts ("0" is column 10); a digit left from an earlier read does not.
std::int16_t ReadHumanColumn() {
  MoveCursor(25, 10, 1);
  PrintText("Press column number to start ball: ");
  do {
    PollKey(state.keyText, state.keyCode, state.keyLetter, state.keyDigit);
  } while (state.keyCode < '0' || state.keyCode > '9');
  PrintText(state.keyText);
  return static_cast<std::int16_t>(state.keyDigit == 0 ? LastColumn : state.keyDigit);
}

void StartBall() {
  ClearStatusRow(state.screenWidth);
  bool columnsOpen = AnyColumnOpen();
  if (!columnsOpen) {
    Refuse(20, "<  SORRY, THERE ARE NO COLUMNS OPEN!  >");
    state.moveKey = 0;
    state.startSearchColumn = 0;
  }
  if (Mover().ballsOnBoard == 4) {
    Refuse(25, "<  SORRY, NO MORE BALLS!  >");
    state.moveKey = 0;
    columnsOpen = false;
    state.startSearchColumn = 0;
  }
  while (columnsOpen) {
    std::int16_t column = 0;
    if (ComputersTurn()) {
      ChooseComputerColumn(column);
      if (column == 0) return;  // gave up: moveKey stays 0
    } else {
      column = ReadHumanColumn();
    }
    if (!IsOpenColumn(column)) {
      PrintAt(25, 1, std::string(80, ' '));
      Refuse(25, "<  SORRY, COLUMN NOT OPEN!  >");
      ClearStatusRow(state.screenWidth);
      continue;
    }
    columnsOpen = false;
    state.BallGrid(column, FirstRow) = state.currentPlayer;
    ++Mover().ballsOnBoard;
    PlaceBallImage(column, FirstRow, state.currentPlayer);
    state.moveKey = StartBallKey;
  }
}

}  // namespace

void PlayTurn() {
  state.lastHumanKeyCode = 0;
  ClearStatusRow(state.screenWidth);
  SetColour(Mover().colour, 0);
  if (ComputersTurn()) {
    ChooseComputerMove();
  } else {
    ReadHumanMove();
  }
  const std::int16_t key = state.moveKey;
  if (key >= RowKey(FirstRow) && key <= RowKey(LastRow)) {
    RotateRow(key - RowKey(FirstRow) + 1);
  } else if (key >= '1' && key <= '9') {
    RotateColumn(key - '0');
  } else if (key == ColumnTenKey) {
    RotateColumn(LastColumn);
  } else if (key == StartBallKey) {
    StartBall();
  } else {
    state.moveKey = 0;
  }
}

}  // namespace pelloran
