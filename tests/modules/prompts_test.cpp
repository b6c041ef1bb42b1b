// The prompts: their texts and positions while they wait, the rows they leave blank, the
// colours and cursor afterwards, and the answers they hand back.
#include "modules/prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/host/model.h"
#include "tests/support/headless_console.h"

namespace {

// Runs each prompt against a scripted keyboard and compares the screen while it waits with the
// screen after the answer. The fixture's Start makes the console and sets the text width, and
// WatchRow then hooks the host's wait to copy a row before the key arrives. The test sets colours
// and cursor to known values, calls the prompt, and reads back the row, the cursor and the key.
// Attributes are compared as two hex digits per cell, foreground first, so e1 is colour 14 on 1.
// The Arena and Marble forms differ in placement, colours left behind and key text, and are tested
// apart.
constexpr const char* ArenaText = "< Press any <KEY> to continue > ";
constexpr const char* MarbleText = " < Press any <KEY> to continue > ";
constexpr const char* ExitText = "<Press any <KEY> to continue or <X>it>";

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The row as it stood at the first host wait, while the prompt waited for its key.
struct PromptTest : ::testing::Test {
  // The console comes first because the width is set on it. A test that calls this in a loop
  // resets the console at the end of each round: the assignment builds the new console before it
  // destroys the old one, and two would otherwise exist at once.
  void Start(const std::string& keys, int columns) {
    console = std::make_unique<HeadlessConsole>(keys);
    SetTextWidth(columns);
  }
  void WatchRow(int row) {
    console->host.atWait = [this, row] {
      // Later waits find the strings filled and leave them, so the first wait counts. A loop must
      // clear waitingRow before each round; one that also compares attributes has to clear
      // waitingAttributes as well, or it would see those of its first round.
      if (waitingRow.empty()) waitingRow = console->Row(row);
      if (waitingAttributes.empty()) waitingAttributes = console->Attributes(row);
    };
  }
  std::unique_ptr<HeadlessConsole> console;
  std::string waitingRow;
  std::string waitingAttributes;
};

struct AnyKeyCase {
  const char* name;
  int columns;
  std::int16_t row, width;
  std::int16_t widthAfter;
  std::string rowWhileWaiting;
};

TEST_F(PromptTest, ArenaPressAnyKeyCentresItsTextOnTheRow) {
  // The text is 32 characters long and starts at (width - 32) / 2 + 1, with halves rounded to the
  // even number: width 40 gives 5, width 33 gives 1.5 and so 2. Width 20 cannot hold the text and
  // becomes 32 + 3 = 35, while 33 stays as it is.
  const AnyKeyCase cases[] = {
      {"row 25, width 40: columns 5 to 36", 40, 25, 40, 40, Blanks(4) + ArenaText + Blanks(4)},
      {"width 20 grows to 35; (35 - 32) / 2 + 1 = 2.5 goes to 2", 40, 12, 20, 35,
       " " + std::string(ArenaText) + Blanks(2) + "....."},
      {"width 33: 1.5 goes to 2", 80, 3, 33, 33,
       " " + std::string(ArenaText) + std::string(47, '.')},
      {"width 80", 80, 1, 80, 80, Blanks(24) + ArenaText + Blanks(24)},
  };
  for (const AnyKeyCase& c : cases) {
    waitingRow.clear();
    Start("Right", c.columns);
    MoveCursor(c.row, 1);
    // Dots fill the row so that the cells beyond the prompt's width can be seen to survive, such
    // as columns 36 to 40 when the width becomes 35.
    PrintText(std::string(static_cast<std::size_t>(c.columns), '.'));
    WatchRow(c.row);
    SetColour(14, 1);
    // The cursor is placed away from the prompt's row and made visible, so the checks below show
    // that its position is restored and that it ends hidden.
    MoveCursor(9, 7, 1);
    std::string key;
    std::int16_t row = c.row;
    std::int16_t width = c.width;
    PressAnyKey(PromptForm::Arena, key, row, width);
    EXPECT_EQ(width, c.widthAfter) << c.name;
    EXPECT_EQ(waitingRow, c.rowWhileWaiting) << c.name;
    const auto blanked = static_cast<std::size_t>(c.widthAfter);
    EXPECT_EQ(
        console->Row(c.row),
        Blanks(c.widthAfter) + std::string(static_cast<std::size_t>(c.columns) - blanked, '.'))
        << c.name;
    // The blanked cells and the current colours end as 7 on 0, not as the 14 on 1 set before the
    // call.
    EXPECT_EQ(console->Attributes(c.row).substr(0, 2 * blanked), Repeat("70", c.widthAfter))
        << c.name;
    EXPECT_EQ(key, ExtendedKey(77)) << "an extended key keeps both characters";
    EXPECT_EQ(CursorRow(), 9);
    EXPECT_EQ(CursorColumn(), 7);
    EXPECT_FALSE(Model().cursor.visible);
    EXPECT_EQ(Model().foreground, 7);
    EXPECT_EQ(Model().background, 0);
    console.reset();
  }
}

TEST_F(PromptTest, ArenaPressAnyKeyDrawsInTheCallersColours) {
  Start("k", 40);
  WatchRow(25);
  SetColour(14, 1);
  std::string key;
  std::int16_t row = 25, width = 40;
  PressAnyKey(PromptForm::Arena, key, row, width);
  EXPECT_EQ(waitingAttributes, Repeat("e1", 40));
  EXPECT_EQ(key, "k");
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(PromptTest, PressAnyKeyOrExitStartsAtColumn2AndTurnsxIntoX) {
  // The lower-case q shows that capitals are not forced on every key: x alone is changed. Down
  // shows that an extended key comes back with both its characters.
  for (const char* keyName : {"x", "X", "q", "Down"}) {
    waitingRow.clear();
    Start(keyName, 40);
    WatchRow(25);
    std::string key;
    std::int16_t row = 25, width = 40;
    PressAnyKeyOrExit(key, row, width);
    // The text has 38 characters, so at width 40 it starts at (40 - 38) / 2 + 1 = 2, with one
    // blank on either side.
    EXPECT_EQ(waitingRow, " " + std::string(ExitText) + " ") << keyName;
    EXPECT_EQ(console->Row(25), Blanks(40));
    const std::string expected = std::string(keyName) == "x"      ? "X"
                                 : std::string(keyName) == "Down" ? ExtendedKey(80)
                                                                  : keyName;
    EXPECT_EQ(key, expected) << keyName;
    console.reset();
  }
}

TEST_F(PromptTest, PressAnyKeyOrExitWidensANarrowRowTo41) {
  Start("a", 80);
  WatchRow(4);
  std::string key;
  std::int16_t row = 4, width = 10;
  PressAnyKeyOrExit(key, row, width);
  // The same margin as in the Arena prompt: 38 + 3 = 41.
  EXPECT_EQ(width, 41);
  EXPECT_EQ(waitingRow.substr(0, 41), " " + std::string(ExitText) + "  ");  // 2.5 goes to 2
}

TEST_F(PromptTest, MarblePressAnyKeyUsesColumn24Or4AndKeepsTheWidth) {
  struct MarbleCase {
    int columns;
    std::int16_t width;
    std::string rowWhileWaiting;
  };
  // The width picks between two fixed columns and nothing is centred: 80 gives column 24, while 40
  // and 20 give column 4. At width 20 the 33 characters run on past the width, to column 36, and
  // the width is still handed back unchanged.
  const MarbleCase cases[] = {
      {80, 80, Blanks(23) + MarbleText + Blanks(24)},
      {40, 40, Blanks(3) + MarbleText + Blanks(4)},
      {80, 20, Blanks(3) + MarbleText + Blanks(44)},
  };
  for (const MarbleCase& c : cases) {
    waitingRow.clear();
    Start("Up", c.columns);
    WatchRow(25);
    SetColour(14, 1);
    MoveCursor(5, 6, 1);
    std::string key = "old";
    std::int16_t row = 25, width = c.width;
    PressAnyKey(PromptForm::Marble, key, row, width);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(waitingRow, c.rowWhileWaiting) << c.width;
    // Up has scan code 72, which is H. The Arena form would return the two-character extended key
    // here, so a caller cannot compare the two forms' results alike.
    EXPECT_EQ(key, "H") << "the poll's key text: the scan code alone";
    EXPECT_EQ(console->Attributes(25).substr(0, 2u * c.width), Repeat("e0", c.width))
        << "the foreground is kept, the background set to 0";
    EXPECT_EQ(Model().foreground, 14);
    EXPECT_EQ(Model().background, 0);
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorColumn(), 6);
    EXPECT_FALSE(Model().cursor.visible);
    console.reset();
  }
}

struct YesNoCase {
  const char* keys;
  std::string text;
  std::int16_t letter, code;
  std::string rowAfter;  // row 5 after the answer
};

TEST_F(PromptTest, ArenaAskYesNoWaitsForYNEnterOrEsc) {
  // F1, Up, Right and q are passed over until y comes. The text and letter are the capital, 89,
  // while the code stays that of the key typed, 121. Enter and Esc come back as their own
  // characters, and the answer's cell stays blank for them.
  const YesNoCase cases[] = {
      {"F1 Up Right q y", "Y", 89, 121, "Ready (Y/n)? Y "},
      {"Y", "Y", 89, 89, "Ready (Y/n)? Y "},
      {"n", "N", 78, 110, "Ready (Y/n)? N "},
      {"Enter", "\r", 13, 13, "Ready (Y/n)?   "},
      {"Esc", "\x1b", 27, 27, "Ready (Y/n)?   "},
  };
  for (const YesNoCase& c : cases) {
    Start(c.keys, 40);
    MoveCursor(5, 1);
    PrintText("Ready");
    bool visibleWhileWaiting = false;
    int columnWhileWaiting = 0;
    // Overwrites its values at each wait, so the last one counts, unlike WatchRow. It refers to
    // locals of this round, which is one more reason to drop the console before the round ends.
    console->host.atWait = [&] {
      visibleWhileWaiting = Model().cursor.visible;
      columnWhileWaiting = CursorColumn();
    };
    // Hides the cursor beforehand, so that seeing it during the wait proves the prompt turned it
    // on.
    MoveCursor(Keep, Keep, 0);
    std::string text = "old";
    std::int16_t letter = 0, code = 0;
    AskYesNo(PromptForm::Arena, text, letter, code);
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(letter, c.letter) << c.keys;
    EXPECT_EQ(code, c.code) << c.keys;
    EXPECT_EQ(console->Row(5).substr(0, 15), c.rowAfter) << c.keys;
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_EQ(columnWhileWaiting, 14) << "the second blank after the question mark";
    console.reset();
  }
}

TEST_F(PromptTest, MarbleAskYesNoShowsTheDefaultAndKeepsThePollsLetterOnEnter) {
  struct MarbleYesNo {
    std::string textBefore;
    const char* keys;
    std::string tail;
    std::string text;
    std::int16_t code;
  };
  // The text passed in chooses the default: capital N shows (y/N), while Y, an empty text and a
  // small n show (Y/n). Enter keeps the letter of an empty poll, 95, so the text becomes an
  // underscore and not the default; a caller has to recognise Enter by code 13 or by that
  // underscore.
  const MarbleYesNo cases[] = {
      {"N", "Enter", " (y/N)?   ", "_", 13},  {"Y", "Enter", " (Y/n)?   ", "_", 13},
      {"", "F1 n", " (Y/n)? N ", "N", 110},   {"N", "y", " (y/N)? Y ", "Y", 121},
      {"n", "Esc", " (Y/n)?   ", "\x1b", 27},
  };
  for (const MarbleYesNo& c : cases) {
    Start(c.keys, 80);
    MoveCursor(5, 1);
    PrintText("Sound");
    std::string text = c.textBefore;
    std::int16_t letter = 0, code = 0;
    AskYesNo(PromptForm::Marble, text, letter, code);
    EXPECT_EQ(console->Row(5).substr(0, 15), "Sound" + c.tail) << c.keys;
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(code, c.code) << c.keys;
    console.reset();
  }
}

TEST_F(PromptTest, ClearToLineEndKeepsTheCellsColourAndTheCursor) {
  Start("", 40);
  MoveCursor(25, 1);
  SetColour(14, 1);
  PrintText(std::string(40, 'x'));
  // Colours unlike those of the row, to show that clearing takes each cell's own colours and not
  // the current ones.
  SetColour(2, 0);
  MoveCursor(25, 29);
  ClearToLineEnd();
  EXPECT_EQ(console->Row(25), std::string(28, 'x') + Blanks(12));
  EXPECT_EQ(console->Attributes(25), Repeat("e1", 40));
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 29);
  PrintText("z");
  // Two digits per cell put column 29 at offset 28 * 2 = 56.
  EXPECT_EQ(console->Attributes(25).substr(56, 2), "20") << "the current colours are kept";
}

TEST_F(PromptTest, ClearToLineEndAfterAFullRowBlanksThatRowFromColumn1WithoutScrolling) {
  Start("", 40);
  MoveCursor(24, 1);
  // A marker in the row above: a scroll by one line would move it to row 23.
  PrintText("R24");
  MoveCursor(25, 1);
  SetColour(14, 1);
  PrintText(std::string(40, 'x'));
  ASSERT_EQ(CursorColumn(), 1) << "the cursor waits after the last column";
  SetColour(2, 0);
  ClearToLineEnd();
  EXPECT_EQ(console->Row(25), Blanks(40));
  EXPECT_EQ(console->Attributes(25), Repeat("e1", 40));
  EXPECT_EQ(console->Row(24), "R24" + Blanks(37)) << "nothing scrolled";
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(PromptTest, ClearStatusRowBlanksRow25InWhiteOnBlack) {
  Start("", 80);
  MoveCursor(25, 1);
  SetColour(4, 5);
  PrintText(std::string(80, '#'));
  MoveCursor(3, 3, 1);
  const std::int16_t screenWidth = 80;
  ClearStatusRow(screenWidth);
  EXPECT_EQ(console->Row(25), Blanks(80));
  // White on black replaces the 4 on 5 the row was drawn in, unlike ClearToLineEnd, which keeps
  // the cells' colours.
  EXPECT_EQ(console->Attributes(25), Repeat("f0", 80));
  EXPECT_FALSE(Model().cursor.visible);
  EXPECT_EQ(Model().foreground, 15);
  EXPECT_EQ(console->Row(24), Blanks(80)) << "nothing scrolled";
}

}  // namespace
