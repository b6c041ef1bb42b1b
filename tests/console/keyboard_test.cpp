// The keyboard: the non-blocking key read, the bounded type-ahead, the idle rule for key polls,
// the headless key hand-over, and ReadLine's editing.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/host/model.h"
#include "tests/support/headless_console.h"

namespace {

std::string WaitForKey() {
  std::string key;
  while (key.empty()) key = ReadKey();
  return key;
}

TEST(ReadKey, ReturnsAnEmptyTextAtOnceWhenNoKeyWaits) {
  HeadlessConsole console;
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(console.host.waits, 0);
  EXPECT_EQ(console.Seconds(), 0);
}

TEST(ReadKey, GivesTheOldestKeyFirstAndExtendedKeysAsZeroAndScanCode) {
  HeadlessConsole console;
  console.Type({"a", ExtendedKey(72), "\r"});
  EXPECT_EQ(ReadKey(), "a");
  const std::string up = ReadKey();
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 72);
  EXPECT_EQ(ReadKey(), "\r");
  EXPECT_EQ(ReadKey(), "");
}

TEST(ReadKey, AKeyFloodKeepsTheOldestFifteen) {
  HeadlessConsole console;
  for (int k = 0; k < 200; ++k) console.host.typeAhead.push_back(std::string(1, 'A' + k % 26));
  EXPECT_EQ(ReadKey(), "A");
  EXPECT_LE(Model().typeAhead.keys.size(), static_cast<std::size_t>(TypeAheadCapacity));
  std::string rest;
  for (std::string key = ReadKey(); !key.empty(); key = ReadKey()) rest += key;
  EXPECT_EQ(rest, "BCDEFGHIJKLMNO");
}

TEST(ReadKey, TheThirdEmptyReadInARowWaitsOnTheHost) {
  HeadlessConsole console("wait:1 q");
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(console.host.waits, 0) << "the first repeat is still answered at once";
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(console.host.waits, 1);
  EXPECT_NEAR(console.Seconds(), 1 / 18.2, 1e-3) << "a wait lasts to the next clock tick";
  PrintText("x");  // drawing ends the idle streak
  const int before = console.host.waits;
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(console.host.waits, before);
}

TEST(ReadKey, AScriptedKeyArrivesAtTheFirstWaitAfterAnEmptyRead) {
  HeadlessConsole console("a b");
  EXPECT_EQ(WaitForKey(), "a");
  EXPECT_EQ(console.Seconds(), 0) << "no virtual time passes for a key that is due";
  EXPECT_EQ(ReadKey(), "") << "the next key waits for the program to find the keyboard empty";
  EXPECT_EQ(WaitForKey(), "b");
}

TEST(ReadKey, AScriptedPauseLetsVirtualTimePass) {
  HeadlessConsole console("a wait:2 b");
  EXPECT_EQ(WaitForKey(), "a");
  EXPECT_EQ(WaitForKey(), "b");
  EXPECT_GE(console.Seconds(), 2.0);
  EXPECT_LT(console.Seconds(), 2.0 + 1.5 / 18.2);
  EXPECT_LT(console.host.waits, 45) << "one host wait per clock tick, no more";
}

TEST(ReadKey, AUsedUpScriptEndsTheHeadlessRunWithStatus3) {
  EXPECT_EXIT(
      {
        HeadlessConsole console("x");
        WaitForKey();
        WaitForKey();
      },
      ::testing::ExitedWithCode(3), "key script is used up");
}

TEST(ReadLine, ShowsThePromptEditsWithBackspaceAndEndsOnEnter) {
  HeadlessConsole console("\"abx\" Backspace Left c Enter");
  SetTextWidth(40);
  MoveCursor(3, 1);
  std::string line = "old";
  ASSERT_EQ(ReadLine("Name? ", line), Status::Ok);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(console.Row(3), "Name? abc" + std::string(31, ' '));
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST(ReadLine, BackspaceOnAnEmptyLineLeavesThePrompt) {
  HeadlessConsole console("Backspace Backspace z Enter");
  SetTextWidth(40);
  std::string line;
  ReadLine("> ", line);
  EXPECT_EQ(line, "z");
  EXPECT_EQ(console.Row(1).substr(0, 4), "> z ");
}

// The cursor shows while the line is typed, even when the caller had hidden it, and is hidden
// again afterwards; a visible one stays visible.
TEST(ReadLine, ShowsTheCursorWhileTypingAndRestoresItsVisibility) {
  for (const bool visibleBefore : {false, true}) {
    HeadlessConsole console("a b Enter");
    MoveCursor(5, 3, visibleBefore ? 1 : 0);
    int waitsWithHiddenCursor = 0;
    int waits = 0;
    console.host.atWait = [&] {
      ++waits;
      waitsWithHiddenCursor += Model().cursor.visible ? 0 : 1;
    };
    std::string line;
    ReadLine("", line);
    EXPECT_EQ(line, "ab");
    EXPECT_GT(waits, 0);
    EXPECT_EQ(waitsWithHiddenCursor, 0) << "visible before: " << visibleBefore;
    EXPECT_EQ(Model().cursor.visible, visibleBefore);
  }
}

TEST(ReadLine, KeysPastTheLongestLineAreIgnoredAndEditingGoesOn) {
  HeadlessConsole console("\"abcdef\" Backspace \"xyz\" Enter");
  SetTextWidth(40);
  std::string line;
  ReadLine("> ", line, 4);
  EXPECT_EQ(line, "abcx");
  EXPECT_EQ(console.Row(1).substr(0, 8), "> abcx  ");
}

TEST(ReadLine, EditsAcrossARowEnd) {
  HeadlessConsole console("\"" + std::string(38, 'k') + "\" Backspace Backspace m Enter");
  SetTextWidth(40);
  std::string line;
  ReadLine("? ", line);  // 2 + 38 characters fill row 1 exactly
  EXPECT_EQ(line, std::string(36, 'k') + "m");
  EXPECT_EQ(console.Row(1), "? " + std::string(36, 'k') + "m ");
  EXPECT_EQ(CursorRow(), 2);
}

// A line typed past the end of its row: Backspace steps back from column 1 of the next row to
// the last column of the row before.
TEST(ReadLine, BackspaceCrossesARowStart) {
  HeadlessConsole console("\"" + std::string(39, 'k') + "\" Backspace Backspace m Enter");
  SetTextWidth(40);
  std::string line;
  ReadLine("? ", line);  // 2 + 39 characters: the last one on row 2
  EXPECT_EQ(line, std::string(37, 'k') + "m");
  EXPECT_EQ(console.Row(1), "? " + std::string(37, 'k') + "m");
  EXPECT_EQ(console.Row(2), std::string(40, ' '));
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
}

// Esc erases the whole line typed so far, over a row start too, and typing goes on from the
// prompt; with nothing typed it does nothing.
TEST(ReadLine, EscErasesTheWholeLine) {
  struct Case {
    const char* name;
    std::string keys;
    std::string line;  // as returned
    std::string row1, row2;
  };
  const Case cases[] = {
      {"a short line", "\"abc\" Esc \"xy\" Enter", "xy", "> xy", ""},
      {"a line over two rows", "\"" + std::string(45, 'k') + "\" Esc z Enter", "z", "> z", ""},
      {"nothing typed", "Esc Esc q Enter", "q", "> q", ""},
      {"after a Backspace", "\"ab\" Backspace Esc c Enter", "c", "> c", ""},
  };
  for (const Case& c : cases) {
    HeadlessConsole console(c.keys);
    SetTextWidth(40);
    std::string line = "old";
    ReadLine("> ", line);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(console.Row(1), c.row1 + std::string(40 - c.row1.size(), ' ')) << c.name;
    EXPECT_EQ(console.Row(2), c.row2 + std::string(40 - c.row2.size(), ' ')) << c.name;
    EXPECT_EQ(CursorRow(), 2) << c.name;
  }
}

}  // namespace
