// Start-up in its fixed order (the display test by the palette, the seed, the first tune, the
// welcome box and the credits), the refusal of a display without the palette, and the exit.
#include "marble/start_up.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "marble/board_drawing.h"
#include "marble/screen_text.h"
#include "marble/state.h"
#include "modules/figures.h"
#include "modules/toolkit.h"
#include "modules/tunes.h"
#include "modules/waits.h"

namespace pelloran {

namespace {

// The display cannot show the game: a message, the warble (always heard) and five seconds; then
// the program ends with the reason and what to try on standard error, where it outlasts the box.
[[noreturn]] void RefuseDisplay(bool paletteFailed) {
  SetErrorTrap(true);
  if (paletteFailed) SetTextWidth(80);
  SetScreenMode(ScreenMode::Text);
  SetColour(14, 5);
  PrintAt(20, 18, "< Pelloran does not support existing display! >");
  SetErrorTrap(false);
  float alwaysOn = 2;
  AlertWarble(alwaysOn);
  WaitSeconds(5);
  StopForDisplay("the display cannot show the 64-colour palettes the game needs");
}

// The text screen at 40 columns, the seed and the palette: any failure is the display's.
bool TestDisplay() {
  SetErrorTrap(true);
  bool ok = !Failed(SetScreenMode(ScreenMode::Text));
  state.screenWidth = 40;
  ok = ok && !Failed(SetTextWidth(40)) && !Failed(SetColour(7, 0)) && !Failed(ClearScreen()) &&
       !Failed(MoveCursor(Keep, Keep, 0));
  // Rounded and taken modulo 100: only a hundred different games can follow.
  SeedRandom(std::fmod(std::nearbyint(ClockSeconds()), 100.0f));
  const bool paletteOk = ok && !Failed(SetGamePalette());
  SetErrorTrap(false);
  if (!paletteOk) RefuseDisplay(ok);
  return paletteOk;
}

void ShowWelcomeBox() {
  MoveCursor(1, 1, 0);
  SetColour(12, 1);
  const std::string side = "\xB3";
  const std::string waves = side + "( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( " + side;
  const std::string gap = side + "( ( ( ( ( ( (         ( ( ( ( ( ( ( ( " + side;
  PrintAt(1, 1, BorderTop());
  PrintAt(2, 1, waves);
  PrintAt(3, 1, side + " ) ) ) ) ) )  WELCOME  ) ) ) ) ) ) ) )" + side);
  PrintAt(4, 1, gap);
  PrintAt(5, 1, side + " ) ) ) ) ) ) )   TO    ) ) ) ) ) ) ) )" + side);
  PrintAt(6, 1, gap);
  PrintAt(7, 1, side + " ) ) ) ) ) )  PELLORAN ) ) ) ) ) ) ) )" + side);
  PrintAt(8, 1, waves);
  PrintAt(9, 1, BorderBottom());
}

void ShowCredits() {
  SetColour(7, 0);
  PrintAt(22, 1, "Pelloran:");
  PrintAt(23, 1, "rings and marbles");
  PrintAt(24, 1, "for one to four");
  PrintAt(25, 1, "players and me.");
}

}  // namespace

bool StartUpPelloran() {
  ResetPelloranState();
  ResetToolkit();
  if (!TestDisplay()) return false;
  std::int16_t notes = 12;
  std::int16_t tempo = 225;
  PlayTune(state.soundSwitch, notes, state.tuneText, tempo);
  ShowWelcomeBox();
  WaitSeconds(1);
  ShowCredits();
  WaitSeconds(3);
  return true;
}

void LeavePelloran() {
  SetScreenMode(ScreenMode::Text);
  SetTextWidth(80);
  state.screenWidth = 80;
  ClearScreen();
}

}  // namespace pelloran
