// The set-up screen: the replayed tune, the balls question, the sound question and the names
// (with "May I play too" and "Do I have the names right"), then the graphics screen and the
// images.
#include "marble/set_up.h"

#include <cstdint>

#include "console/console.h"
#include "marble/board_drawing.h"
#include "marble/screen_text.h"
#include "marble/state.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/tunes.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

constexpr std::int16_t NoLetter = 78;
constexpr std::size_t LongestName = 12;

void DrawSetUpFrame() {
  SetColour(12, 1);
  PrintAt(10, 1, BorderTop());
  for (int row = 11; row <= 24; ++row) PrintAt(row, 1, SideLine());
  PrintAt(25, 1, BorderBottom());
}

bool AnsweredNo() { return state.keyLetter == NoLetter && state.keyCode != EnterKey; }

void Ask() { AskYesNo(PromptForm::Marble, state.keyText, state.keyLetter, state.keyCode); }

// Only the digit keys 1-4 count (a digit left from an earlier read does not); Esc gives up.
bool AskBallsToWin() {
  BlankFrameRows(20, 22);
  SetColour(15, 1);
  PrintAt(20, 5, "How many balls are required");
  MoveCursor(22, 5, 1, 5, 7);
  PrintText("       to WIN (1-4)? ");
  for (;;) {
    PollKey(state.keyText, state.keyCode, state.keyLetter, state.keyDigit);
    if (state.keyCode == EscKey) return false;
    if (state.keyCode >= '1' && state.keyCode <= '4') {
      state.ballsToWin = state.keyDigit;
      return true;
    }
  }
}

void AskSound() {
  BlankFrameRows(20, 22);
  SetColour(15, 1);
  PrintAt(20, 3, "Do you want the sound on");
  Ask();
  state.soundSwitch = AnsweredNo() ? 0 : 2;
}

void ShowNameLines() {
  for (int slot = 1; slot <= 4; ++slot) {
    const PlayerSlot& player = state.PlayerTable.at(slot);
    MoveCursor(15 + slot, 4, 0);
    SetColour(player.colour);
    PrintFormatted("(#)  \\              \\", {slot, player.name});
  }
}

void ReadName() {
  BlankFrameRows(22, 22);
  SetColour(15, 1);
  PrintAt(22, 3, "Please enter your name: ");
  // Typing stops at the 12 characters a name keeps, so it never runs over the frame.
  ReadLine("", state.keyText, LongestName);
  if (state.nameCount == 0 && state.keyText.empty()) state.keyText = "Whoops";
  if (!state.keyText.empty()) {
    ++state.nameCount;
    PlayerSlot& player = state.PlayerTable.at(state.nameCount);
    player.name = state.keyText.substr(0, LongestName);
    player.colour = static_cast<std::int16_t>(state.nameCount + 8);
  }
  SetColour(7, 1);
  PrintAt(24, 3, "Just press <ENTER> when done.");
}

void AskComputerPlays() {
  BlankFrameRows(22, 22);
  BlankFrameRows(24, 24);
  PrintAt(22, 5, "May I play too");
  Ask();
  if (AnsweredNo()) {
    state.computerSlot = 0;
  } else {
    state.PlayerTable[4].name = "Pelloran";
    state.PlayerTable[4].colour = 12;
    state.computerSlot = 4;
  }
  state.keyText.clear();
}

// Empties the slots nobody took; true when the players confirm the names.
bool ConfirmNames() {
  for (int slot = state.nameCount + 1; slot <= 4; ++slot) {
    if (slot == state.computerSlot) continue;
    state.PlayerTable.at(slot).name.clear();
    state.PlayerTable.at(slot).colour = 0;
  }
  ShowNameLines();
  BlankFrameRows(22, 22);
  SetColour(15, 1);
  PrintAt(22, 3, "Do I have the names right");
  Ask();
  if (AnsweredNo()) {
    state.nameCount = 0;  // asked again from slot 1; earlier names stay until overwritten
    return false;
  }
  state.keyText.clear();
  return true;
}

void AskNames() {
  state.nameCount = 0;
  DrawSetUpFrame();
  SetColour(15, 1);
  PrintAt(12, 10, "I'd also like to know ");
  PrintAt(14, 8, "all of the player's names.");
  do {
    ShowNameLines();
    ReadName();
    if (state.nameCount == 4) {
      state.keyText.clear();
      state.computerSlot = 0;  // four players leave no slot for the computer
    }
    if (state.keyText.empty() && state.nameCount < 4) AskComputerPlays();
    if (state.keyText.empty() && ConfirmNames()) break;
  } while (true);
}

}  // namespace

bool RunSetUpScreen() {
  PlayMusic(state.tuneText);
  DrawSetUpFrame();
  SetColour(15, 1);
  PrintAt(12, 5, "I need to know some information");
  PrintAt(14, 5, "   before we start playing. ");
  std::int16_t notes = 10;
  std::int16_t tempo = 225;
  PlayTune(state.soundSwitch, notes, state.tuneText, tempo);
  WaitSeconds(1);
  if (!AskBallsToWin()) return false;
  AskSound();
  AskNames();
  SetScreenMode(ScreenMode::Graphics);
  state.screenWidth = 80;
  SetGamePalette();
  BuildImages();
  return true;
}

}  // namespace pelloran
