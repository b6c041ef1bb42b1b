// The text screen: writing with the pending wrap, scrolling of rows 1-24 with row 25 outside,
// colours, the cursor and its optional arguments, clearing, widths and TabTo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/host/model.h"
#include "tests/support/headless_console.h"

namespace {

// Fills `text` with blanks up to `width`. A longer text would be cut to `width`, so an expected
// text must fit its row. It also builds texts with a gap: Padded("R3", 37) + "abc" puts "abc" in
// columns 38-40.
std::string Padded(const std::string& text, int width) {
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(width), ' ');
  return padded;
}

std::string Marker(int row) { return "R" + std::to_string(row); }

// Rows 1-25 marked "R1".."R25" so that every scroll shows.
void MarkRows() {
  // Each marker is placed by MoveCursor and written without a line end, since a line end on row 24
  // or 25 would scroll the rows already marked. The cursor is left on row 25, behind "R25".
  for (int row = 1; row <= 25; ++row) {
    MoveCursor(row, 1);
    PrintText(Marker(row));
  }
}

struct WriteCase {
  const char* name;
  int columns;
  int row, column;  // where the writing starts
  std::string text;
  LineEnd lineEnd;
  // When the last column has just been filled the wrap is still pending: the cursor is reported on
  // the same row, but in column 1. 40 characters on row 25 of a 40-column screen thus end at 25,
  // 1.
  int cursorRow, cursorColumn;                    // CursorRow and CursorColumn afterwards
  // Rows count from 1, and only the rows listed are compared. An empty text stands for a row of
  // blanks.
  std::vector<std::pair<int, std::string>> rows;  // expected rows (padded to the width)
};

// The last case traced: "abcd" starts at row 24, column 39, so "ab" fills the row. The "c" then
// carries out the pending wrap and scrolls rows 1-24, which moves "ab" to row 23 and "R2" to row
// 1. "cd" lands on row 24 and the cursor ends in column 3, while row 25 keeps "R25".
const WriteCase kWriteCases[] = {
    {"full line on row 25 does not scroll",
     40,
     25,
     1,
     std::string(40, 'x'),
     LineEnd::No,
     25,
     1,
     {{1, "R1"}, {24, "R24"}, {25, std::string(40, 'x')}}},
    {"the character after a full row 25 scrolls and lands on row 24",
     40,
     25,
     1,
     std::string(40, 'x') + "Z",
     LineEnd::No,
     24,
     2,
     {{1, "R2"}, {23, "R24"}, {24, "Z"}, {25, std::string(40, 'x')}}},
    {"a line end on row 24 scrolls rows 1-24",
     40,
     24,
     1,
     "abc",
     LineEnd::Yes,
     24,
     1,
     {{1, "R2"}, {22, "R23"}, {23, "abc"}, {24, ""}, {25, "R25"}}},
    {"a line end on row 25 scrolls rows 1-24 and leaves row 25",
     40,
     25,
     1,
     "xyz",
     LineEnd::Yes,
     24,
     1,
     {{1, "R2"}, {23, "R24"}, {24, ""}, {25, "xyz"}}},
    {"a line end above row 24 only moves down",
     40,
     10,
     4,
     "abc",
     LineEnd::Yes,
     11,
     1,
     {{1, "R1"}, {10, "R10abc"}, {11, "R11"}}},
    {"a full-width line and its line end advance one row",
     80,
     1,
     1,
     std::string(80, 'y'),
     LineEnd::Yes,
     2,
     1,
     {{1, std::string(80, 'y')}, {2, "R2"}, {3, "R3"}}},
    {"a full-width line waits at the end of its row",
     80,
     7,
     1,
     std::string(80, 'y'),
     LineEnd::No,
     7,
     1,
     {{7, std::string(80, 'y')}, {8, "R8"}}},
    {"a long text wraps onto the next row",
     40,
     5,
     1,
     std::string(45, 'w'),
     LineEnd::No,
     6,
     6,
     {{5, std::string(40, 'w')}, {6, "wwwww"}, {7, "R7"}}},
    {"writing near the right edge continues on the next row",
     40,
     3,
     38,
     "abcde",
     LineEnd::No,
     4,
     3,
     {{3, Padded("R3", 37) + "abc"}, {4, "de"}}},
    {"a wrap from row 24 scrolls",
     40,
     24,
     39,
     "abcd",
     LineEnd::No,
     24,
     3,
     {{1, "R2"}, {23, Padded("R24", 38) + "ab"}, {24, "cd"}, {25, "R25"}}},
};

TEST(TextScreen, WritesWrapsAndScrollsByTheRules) {
  for (const WriteCase& c : kWriteCases) {
    HeadlessConsole console;
    // The width comes before the markers because changing it clears the screen.
    SetTextWidth(c.columns);
    MarkRows();
    // This must follow MarkRows, which moves the cursor itself.
    MoveCursor(c.row, c.column);
    PrintText(c.text, c.lineEnd);
    EXPECT_EQ(CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(CursorColumn(), c.cursorColumn) << c.name;
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(console.Row(row), Padded(text, c.columns)) << c.name << ", row " << row;
    }
  }
}

// The control codes, each written between ordinary characters on rows marked "R1".."R25" of a
// 40-column screen: where the writing starts, the text, where the cursor ends, the rows then.
struct ControlCase {
  const char* name;
  int row, column;
  // A hex escape takes in every hex digit that follows it, so the character after a code such as
  // \x1c must not be 0-9 or a-f. The X used here ends the escape.
  std::string text;
  // After a full row, codes 29, 30 and 31 start from the last column. With 29 the cursor steps
  // from column 40 to 39, the X replaces the "w" there, and the cursor ends on column 40.
  int cursorRow, cursorColumn;
  // What is written replaces only its own cells, so the rest of a marker stays: an X at the start
  // of row 4 gives "X4". A tab from column 37 blanks columns 37-40, and the X after it wraps to
  // that place.
  std::vector<std::pair<int, std::string>> rows;
};

// Exactly one row of the 40-column screen, so the code written after it meets the pending wrap. It
// must stay above kControlCases, whose entries copy it while the file's globals are initialised in
// order.
const std::string kFull(40, 'w');
// clang-format off
const ControlCase kControlCases[] = {
    {"7 shows nothing and leaves the cursor", 3, 5, "a\ab", 3, 7, {{3, "R3  ab"}}},
    {"9 writes blanks to the next stop of eight columns", 3, 2, "\tX", 3, 10, {{3, "R       X"}}},
    {"9 on a stop goes a whole stop on", 3, 9, "\tX", 3, 18,
     {{3, "R3" + std::string(14, ' ') + "X"}}},
    {"9 near the row end blanks to the last column", 3, 37, "\tX", 4, 2, {{3, "R3"}, {4, "X4"}}},
    {"10 goes to column 1 of the next row", 3, 5, "ab\ncd", 4, 3, {{3, "R3  ab"}, {4, "cd"}}},
    {"13 goes to column 1 of the next row", 3, 5, "ab\rcd", 4, 3, {{3, "R3  ab"}, {4, "cd"}}},
    {"10 on row 24 scrolls rows 1-24", 24, 1, "x\ny", 24, 2,
     {{1, "R2"}, {23, "x24"}, {24, "y"}, {25, "R25"}}},
    {"13 on row 25 scrolls rows 1-24 and leaves row 25", 25, 1, "x\ry", 24, 2,
     {{1, "R2"}, {23, "R24"}, {24, "y"}, {25, "x25"}}},
    {"10 after a full row goes one row down", 3, 1, kFull + "\nZ", 4, 2,
     {{3, kFull}, {4, "Z4"}, {5, "R5"}}},
    {"11 goes home", 10, 10, "\vH", 1, 2, {{1, "H1"}, {10, "R10"}}},
    {"11 after a full row 25 goes home without scrolling", 25, 1, kFull + "\vH", 1, 2,
     {{1, "H1"}, {24, "R24"}, {25, kFull}}},
    {"12 clears the screen and goes home", 10, 10, "ab\fZ", 1, 2, {{1, "Z"}, {10, ""}, {25, ""}}},
    {"28 moves right over the cells", 3, 1, "\x1c\x1cX", 3, 4, {{3, "R3X"}}},
    {"28 stops on the last column", 3, 39, "\x1c\x1c\x1cX", 3, 1,
     {{3, Padded("R3", 39) + "X"}, {4, "R4"}}},
    {"28 after a full row keeps waiting there", 3, 1, kFull + "\x1cX", 4, 2,
     {{3, kFull}, {4, "X4"}}},
    {"29 moves left and stops on column 1", 3, 3, "\x1d\x1d\x1dX", 3, 2, {{3, "X3"}}},
    {"29 after a full row steps back onto it", 3, 1, kFull + "\x1dX", 3, 40,
     {{3, std::string(38, 'w') + "Xw"}, {4, "R4"}}},
    {"30 moves up and stops on row 1", 2, 5, "\x1e\x1eX", 1, 6, {{1, "R1  X"}, {2, "R2"}}},
    {"30 after a full row moves up on the last column", 3, 1, kFull + "\x1eX", 2, 1,
     {{2, Padded("R2", 39) + "X"}, {3, kFull}, {4, "R4"}}},
    {"31 moves down onto row 25 and never scrolls", 24, 5, "\x1f\x1f\x1fX", 25, 6,
     {{1, "R1"}, {24, "R24"}, {25, "R25 X"}}},
    {"31 after a full row moves down on the last column", 3, 1, kFull + "\x1fX", 4, 1,
     {{3, kFull}, {4, Padded("R4", 39) + "X"}, {5, "R5"}}},
};
// clang-format on

TEST(TextScreen, ControlCodesMoveTheCursorAndShowNothing) {
  for (const ControlCase& c : kControlCases) {
    HeadlessConsole console;
    // The cases count on 40 columns: at another width kFull would not end at the row's edge.
    SetTextWidth(40);
    MarkRows();
    MoveCursor(c.row, c.column);
    PrintText(c.text);
    EXPECT_EQ(CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(CursorColumn(), c.cursorColumn) << c.name;
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(console.Row(row), Padded(text, 40)) << c.name << ", row " << row;
    }
  }
}

TEST(TextScreen, ClearingByControlCodeUsesTheCurrentColours) {
  HeadlessConsole console;
  SetTextWidth(40);
  MarkRows();
  SetColour(15, 1);
  PrintText("\f");
  std::string whiteOnBlue;
  // Attributes gives two hex digits a cell, the foreground first and then the background: 15 on 1
  // is "f1".
  for (int i = 0; i < 40; ++i) whiteOnBlue += "f1";
  // Row 25 is checked too, because clearing reaches it although scrolling does not.
  for (const int row : {1, 24, 25}) EXPECT_EQ(console.Attributes(row), whiteOnBlue) << row;
}

TEST(TextScreen, ScrollingBlanksRow24InTheCurrentColours) {
  HeadlessConsole console;
  SetTextWidth(40);
  // Row 25 gets colours of its own first, so that a scroll touching it would show in its
  // attributes.
  MoveCursor(25, 1);
  SetColour(4, 2);
  PrintText("status");
  SetColour(14, 1);
  MoveCursor(24, 1);
  // An empty text with a line end on row 24 scrolls without writing a character, so the colours
  // found there come from the blanking alone.
  PrintText("", LineEnd::Yes);
  std::string yellowOnBlue;
  for (int i = 0; i < 40; ++i) yellowOnBlue += "e1";
  EXPECT_EQ(console.Attributes(24), yellowOnBlue);
  // The six letters of "status" take two digits each, 12 in all. The cell after them was never
  // written and still has the starting colours, 7 on 0.
  EXPECT_EQ(console.Attributes(25).substr(0, 12), "424242424242") << "row 25 keeps its colours";
  EXPECT_EQ(console.Attributes(25).substr(12, 2), "70");
}

TEST(TextScreen, EveryCodeButTheControlsShowsItsGlyph) {
  HeadlessConsole console;
  SetTextWidth(80);
  std::string all;
  for (int code = 0; code < 256; ++code) {
    // These are ten codes, which leaves 246 to show: three full rows of 80 and 6 cells on the
    // fourth.
    const bool control = code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
    if (!control) all += static_cast<char>(code);
  }
  PrintText(all);
  const auto& cells = Model().text.cells;
  std::size_t k = 0;
  for (int row = 0; row < 4 && k < all.size(); ++row) {
    for (int column = 0; column < 80 && k < all.size(); ++column, ++k) {
      // The cast to unsigned char is needed where char is signed: codes from 128 up would
      // otherwise compare as negative numbers.
      ASSERT_EQ(cells[row][column].character, static_cast<unsigned char>(all[k]))
          << "code " << static_cast<int>(static_cast<unsigned char>(all[k]));
    }
  }
  // Seven bytes are three cells here: one for the blank and three for each face in UTF-8.
  EXPECT_EQ(console.Row(1).substr(0, 7), " \u263A\u263B") << "0 shows blank, 1 and 2 faces";
}

TEST(TextScreen, ColoursAreOptionalAndBlinkAbove15) {
  HeadlessConsole console;
  SetTextWidth(40);
  PrintText("a");  // 7 on 0 at start
  SetColour(14);
  PrintText("b");
  SetColour(Keep, 4);
  PrintText("c");
  SetColour(28, 0);
  PrintText("d");
  // One cell for each letter: the second keeps the background 0, the third keeps the foreground 14
  // and changes only the background.
  EXPECT_EQ(console.Attributes(1).substr(0, 8), "70e0e4c8");
  // 28 is 16 + 12: the 16 becomes the top bit of the attribute, 0x80, and the 12 its low digit,
  // 0x0C. Together they are 0x8C.
  EXPECT_EQ(Model().text.cells[0][3].attribute, 0x8C) << "blink bit, light red on black";
  SetErrorTrap(true);
  EXPECT_EQ(SetColour(32), Status::IllegalFunctionCall);
  EXPECT_EQ(SetColour(Keep, 8), Status::IllegalFunctionCall);
  SetErrorTrap(false);
}

TEST(TextScreen, MoveCursorKeepsWhatItIsNotGiven) {
  HeadlessConsole console;
  SetTextWidth(40);
  // A reference into the live model, so each check below sees the move just made.
  const Cursor& cursor = Model().cursor;
  MoveCursor(5, 10);
  EXPECT_EQ(cursor.row, 5);
  EXPECT_EQ(cursor.column, 10);
  EXPECT_TRUE(cursor.visible);
  MoveCursor(6, 11, 0);
  EXPECT_FALSE(cursor.visible);
  MoveCursor(Keep, Keep, 1);
  EXPECT_EQ(cursor.row, 6);
  EXPECT_EQ(cursor.column, 11);
  EXPECT_TRUE(cursor.visible);
  MoveCursor(Keep, 20, 0);
  EXPECT_EQ(cursor.row, 6);
  EXPECT_EQ(cursor.column, 20);
  EXPECT_FALSE(cursor.visible);
  // The third argument shows or hides the cursor, and the last two set its first and last line.
  MoveCursor(25, 40, 1, 5, 7);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 40);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.firstLine, 5);
  EXPECT_EQ(cursor.lastLine, 7);
  SetErrorTrap(true);
  // Each of the three refusals has one argument just outside the 25 rows or 40 columns.
  EXPECT_EQ(MoveCursor(26, 1), Status::IllegalFunctionCall);
  EXPECT_EQ(MoveCursor(1, 41), Status::IllegalFunctionCall);
  EXPECT_EQ(MoveCursor(0, 1), Status::IllegalFunctionCall);
  SetErrorTrap(false);
  EXPECT_EQ(CursorRow(), 25) << "a refused move leaves the cursor";
}

TEST(TextScreen, ClearScreenBlanksAll25RowsInTheCurrentColours) {
  HeadlessConsole console;
  SetTextWidth(40);
  // The markers give the clearing something to remove and leave the cursor on row 25, so its
  // return to row 1 shows.
  MarkRows();
  SetColour(15, 1);
  ClearScreen();
  std::string whiteOnBlue;
  for (int i = 0; i < 40; ++i) whiteOnBlue += "f1";
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(console.Row(row), std::string(40, ' ')) << row;
    EXPECT_EQ(console.Attributes(row), whiteOnBlue) << row;
  }
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST(TextScreen, SetTextWidthClearsAndHomesOrReportsAnUnfitDisplay) {
  HeadlessConsole console;
  // Column 70 does not exist on a 40-column screen, so the cursor cannot simply stay where it was.
  MoveCursor(10, 70);
  PrintText("abc");
  ASSERT_EQ(SetTextWidth(40), Status::Ok);
  EXPECT_EQ(TextColumns(), 40);
  EXPECT_EQ(console.Row(10), std::string(40, ' '));
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  ASSERT_EQ(SetTextWidth(80), Status::Ok);
  EXPECT_EQ(TextColumns(), 80);

  // The host now refuses 40 columns. That is reported differently from 60, a width the console
  // itself does not accept, and after both failures the screen still has 80 columns.
  console.host.refusedColumns = 40;
  SetErrorTrap(true);
  EXPECT_EQ(SetTextWidth(40), Status::DisplayUnavailable);
  EXPECT_EQ(SetTextWidth(60), Status::IllegalFunctionCall);
  SetErrorTrap(false);
  EXPECT_EQ(TextColumns(), 80);
}

TEST(TextScreen, TabToWritesBlanksUpToTheColumn) {
  HeadlessConsole console;
  SetTextWidth(80);
  SetColour(0, 7);
  PrintText("ab");
  // "ab" leaves the cursor on column 3, so blanks fill columns 3-9 in the current colours and the
  // "c" lands on column 10.
  TabTo(10);
  PrintText("c");
  EXPECT_EQ(console.Row(1).substr(0, 11), "ab       c ");
  EXPECT_EQ(console.Attributes(1).substr(0, 20), "07070707070707070707") << "black on grey";
  TabTo(5);  // behind the cursor: on the next row
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 5);
  TabTo(5);  // already there: nothing
  EXPECT_EQ(CursorColumn(), 5);
}

TEST(TextScreen, TheAttributeUnderTheCursorIsReadable) {
  HeadlessConsole console;
  SetTextWidth(40);
  SetColour(12, 5);
  PrintText("x");
  MoveCursor(1, 1);
  EXPECT_EQ(AttributeUnderCursor(), 0x5C);
  MoveCursor(1, 2);
  // This cell was never written, so it gives the starting 7 on 0 and not the current 12 on 5: the
  // value is read from the cell. In the byte the background is the high digit, hence 0x5C for the
  // "x".
  EXPECT_EQ(AttributeUnderCursor(), 0x07);
}

}  // namespace
