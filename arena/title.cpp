// The title screen with its storm of sparks, and the sound question.
#include "arena/title.h"

#include <array>
#include <cstdint>
#include <string>

#include "arena/placement.h"
#include "arena/screen_frame.h"
#include "arena/state.h"
#include "console/console.h"
#include "modules/figures.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace gorvane {

namespace {

// Plays the title from a table of timed greeting lines, then asks about the sound. In every storm
// step sparks may damage the frame and the text, and each greeting line already due is printed
// again, which repairs it until the next sparks. The frame is not repaired during the storm, so
// frame and greeting are both redrawn at the end. The sparks are handed the sound switch as it
// stands before the question is asked.
struct GreetingLine {
  int row;
  int column;
  const char* text;
  int firstStep;   // printed in white from this step of the storm
  int yellowStep;  // printed in yellow from this step on
};

constexpr std::array<GreetingLine, 5> Greeting = {{
    {5, 10, "GREETINGS EARTHLING!", 4, 10},
    {8, 7, "You have been teleconnected", 9, 12},
    {10, 7, "to an arena designed to test", 10, 14},
    {12, 7, "your worthiness to join the", 13, 15},
    {14, 7, "Vellastrum.", 14, 16},
}};

constexpr int StormSteps = 30;
constexpr std::uint8_t FullBlock = 219;

void ThrowSparks(int count, std::uint8_t glyphCode) {
  std::int16_t row = 0;
  std::int16_t col = 0;
  for (int spark = 0; spark < count; ++spark) RandomSpark(state.soundSwitch, glyphCode, row, col);
}

// Solid blocks are overdrawn by lighter and lighter shades, then by blanks.
std::uint8_t StormGlyph(int step) {
  if (step <= 2) return 178;
  if (step <= 4) return 177;
  if (step <= 6) return 176;
  return ' ';
}

// For the first line, steps 1 to 3 print nothing, steps 4 to 9 print it in white and steps 10 to
// 30 in yellow.
void ShowGreetingLine(const GreetingLine& line, int step) {
  if (step < line.firstStep) return;
  SetColour(step >= line.yellowStep ? 14 : 15, 0);
  ShowTextAt(line.row, line.column, line.text);
}

void DrawTitleFrame() {
  MoveCursor(Keep, Keep, 0);
  SetColour(14, 0);
  DrawSingleFrame(25);
}

}  // namespace

void ShowTitle() {
  PaceTick(40, 0);
  DrawTitleFrame();
  ThrowSparks(30, FullBlock);
  for (int step = 1; step <= StormSteps; ++step) {
    const std::uint8_t glyph = StormGlyph(step);
    ThrowSparks(30, glyph);
    ShowGreetingLine(Greeting[0], step);
    ThrowSparks(25, glyph);
    ShowGreetingLine(Greeting[1], step);
    ThrowSparks(25, glyph);
    ShowGreetingLine(Greeting[2], step);
    // The last two batches are blanks from the first step on, so the blocks are eaten away while
    // the shades are still being thrown. From step 7 all 130 sparks of a step are blanks.
    ThrowSparks(25, ' ');
    ShowGreetingLine(Greeting[3], step);
    ThrowSparks(25, ' ');
    ShowGreetingLine(Greeting[4], step);
    PaceTick(40, 0.15f);
  }
  DrawTitleFrame();
  // No colour is set here: the lines take the yellow that DrawTitleFrame leaves behind.
  for (const GreetingLine& line : Greeting) ShowTextAt(line.row, line.column, line.text);
  PaceTick(40, 2);
}

bool AskAboutSound() {
  SetColour(14, 0);
  ShowTextAt(23, 5, "Do you want the");
  ShowTextAt(24, 8, "sound connected");
  std::string keyText;
  std::int16_t keyLetter = 0;
  std::int16_t answerCode = 0;
  AskYesNo(PromptForm::Arena, keyText, keyLetter, answerCode);
  // The key text decides the sound and the answer code decides whether to go on, so the switch is
  // set even when the function returns false.
  if (keyText == "N") {
    state.soundSwitch = 0;
  } else {
    state.soundSwitch = 2;
    AlertWarble(state.soundSwitch);
  }
  return answerCode != EscKey;
}

}  // namespace gorvane
