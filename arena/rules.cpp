// The rules question and the three rules pages.
#include "arena/rules.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "arena/screen_frame.h"
#include "arena/state.h"
#include "arena/status_lines.h"
#include "console/console.h"
#include "modules/keys.h"
#include "modules/prompts.h"
#include "modules/waits.h"

namespace gorvane {

namespace {

// Lines of prose, one a row from firstRow on, at column 3.
void ShowProse(int firstRow, std::initializer_list<const char*> lines) {
  int row = firstRow;
  for (const char* line : lines) ShowTextAt(row++, 3, line);
}

// Two seconds, then "<Press any <KEY> to continue or <X>it>"; true when the player chose X.
bool RulesPauseLeaves() {
  WaitSeconds(2);
  // Leaves the colours at 7 on 0, so whatever is drawn after the pause has to set its own;
  // StartRulesPage and ShowSpeedKeys both do.
  SetColour(7, 0);
  std::string keyText;
  std::int16_t row = 25;
  std::int16_t width = 40;
  PressAnyKeyOrExit(keyText, row, width);
  return keyText == "X";
}

// PlayTone is given no sound switch, unlike PlayTuneOf, so the test is made here. RunIntroduction
// asks the sound question before the rules, so the switch already holds the answer.
void PageToneIfSound() {
  if (state.soundSwitch > 0) PlayTone(700, 2);
}

// Yellow frame on blue over rows 1 to 24; the text goes in white on blue.
void StartRulesPage() {
  MoveCursor(Keep, Keep, 0);
  SetColour(14, 1);
  // The side frames carry 38 blanks between their edges, so drawing the frame also wipes the page
  // before it on rows 2 to 23. Page text therefore has to come afterwards.
  DrawSingleFrame(24);
}

// Fills rows 20 to 23, the last ones above the bottom frame. With creditsColour at 0, after a
// failed switch to 40 columns, the block is black on blue.
void ShowCredits() {
  SetColour(static_cast<int>(state.creditsColour), 1);
  ShowProse(20, {
                    "GORVANE",
                    "a Vellastrum arena",
                    "for one brave player",
                    "2026",
                });
}

void ShowFirstPage() {
  StartRulesPage();
  // The frame ends at row 24, so row 25 is cleared separately, on the blue background that
  // StartRulesPage has just set.
  BlankStatusRow(25);
  SetColour(15, 1);
  ShowTextAt(3, 3, "Welcome to Gorvane!");
  ShowProse(5, {
                   "The rules are fairly simple.  You'll",
                   "start each round with the energy",
                   "you earned in the round before.",
                   "You will have 2000 units the first ",
                   "time you enter the arena.",
               });
  ShowProse(11, {
                    "Your opponents are not so powerful,",
                    "but there are ten of them.  Keep",
                    "them weak, for they multiply at",
                    "high energy levels.",
                });
  ShowProse(16, {
                    "Your objective is to retain most of",
                    "your energy and to make all of your",
                    "opponents expire.",
                });
  ShowCredits();
}

// Writes over the credits on rows 20 to 23 and leaves the rest of the first page standing, so no
// new frame is drawn. Each line must be at least as long as the credits line it covers: row 22
// puts 34 characters over the 20 of "for one brave player".
void ShowSpeedKeys() {
  SetColour(15, 1);
  MoveCursor(Keep, Keep, 0);
  ShowProse(20, {
                    "To speed up the action, press the",
                    "<TAB> key.  The <SHIFT> <TAB> key ",
                    "combination slows the game down to",
                    "give you more time to react.",
                });
}

void ShowSecondPage() {
  StartRulesPage();
  SetColour(15, 1);
  PageToneIfSound();
  ShowProse(3, {
                   "You and your opponents may collect",
                   "energy from two sources: energy",
                   "packets supplied to the arena at",
                   "random, and power coins tossed in",
                   "by the crowd around Gorvane arena.",
               });
  ShowProse(9, {
                   "You may destroy your opponents with",
                   "hand-to-hand combat, or by dropping",
                   "a trap, a barbed barrier or a grid.",
                   "You will be furnished ten of each. ",
               });
  ShowProse(14, {
                    "You can change your direction with ",
                    "the cursor keys.  To move on a",
                    "diagonal, use the corner keys of",
                    "the number pad.  Use SPACE to stop.",
                });
  // Five lines from row 19 end on row 23; a sixth would overwrite the bottom frame.
  ShowProse(19, {
                    "If you attack one of your opponents,",
                    "or one of them attacks you, the one",
                    "with the highest energy level wins.",
                    "           Don't forget! ",
                    "Your opponents can move diagonally.",
                });
}

// One row of the item legend: the glyph in its own colours, then its text in white on blue.
void ShowLegendRow(int row, const std::string& glyph, int foreground, int background,
                   const std::string& text) {
  SetColour(foreground, background);
  ShowTextAt(row, 3, glyph);
  SetColour(15, 1);
  PrintText(text);
}

void ShowThirdPage() {
  StartRulesPage();
  SetColour(15, 1);
  PageToneIfSound();
  ShowProse(3, {
                   "Each time you drop a trap, barb, or",
                   "grid, it costs you energy.  An item",
                   "that has not been used up may be",
                   "picked back up to regain some of",
                   "that energy, and used again.",
               });
  // The packet and coin worths follow their constants, 225 and 40, while the figures for barbs,
  // traps and grids are part of the texts and have to be changed by hand. The literals have no
  // blanks next to the number, so PlainNumberText has to supply them.
  ShowLegendRow(10, state.packetGlyph, 9, 0,
                "  Energy packets contain" + PlainNumberText(PacketValue) + "units");
  ShowLegendRow(12, state.coinGlyph, 14, 0,
                "  Power Coins are worth" + PlainNumberText(CoinValue) + "units");
  ShowLegendRow(16, state.barbGlyph, 10, 4, "  Barbs multi-zap up to 160 units");
  ShowLegendRow(18, state.trapGlyph, 14, 4, "  Traps hit fast for 200 units");
  ShowLegendRow(20, state.gridGlyph, 15, 2, "  Grids multi-zap up to 400 units");
  ShowTextAt(23, 3, "             GOOD LUCK! ");
}

}  // namespace

void AskAboutRules() {
  SetColour(14, 0);
  ShowTextAt(23, 5, "Do you need");
  ShowTextAt(24, 8, "to read the rules");
  std::string keyText;
  std::int16_t keyLetter = 0;
  std::int16_t answerCode = 0;
  AskYesNo(PromptForm::Arena, keyText, keyLetter, answerCode);
  if (keyText == "Y" || answerCode == EnterKey) ShowRules();
}

// The first page is shown in two states, with the credits and then with the speed keys, so three
// pages take four pauses. The opening tone is here because ShowFirstPage has none; the other two
// pages sound their own.
void ShowRules() {
  PageToneIfSound();
  ShowFirstPage();
  if (RulesPauseLeaves()) return;
  ShowSpeedKeys();
  if (RulesPauseLeaves()) return;
  ShowSecondPage();
  if (RulesPauseLeaves()) return;
  ShowThirdPage();
  RulesPauseLeaves();
}

}  // namespace gorvane
