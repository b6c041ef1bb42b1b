// The cell writer: what it sends makes a terminal show the frame (decoded by a small terminal of
// the tests' own, on several kinds of terminal), and it sends no more than the change needs.
#include "console/terminal/cell_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "console/terminal/terminal_codes.h"
#include "tests/terminal/decoded_terminal.h"

namespace {

// xterm-256color's strings, as its terminfo entry has them.
TerminalCodes XtermCodes() {
  TerminalCodes codes;
  // %i makes the zero-based row and column count from one, so row 3, column 10 becomes
  // "\x1b[4;11H".
  codes.moveTo = "\x1b[%i%p1%d;%p2%dH";
  codes.toColumn = "\x1b[%i%p1%dG";
  codes.toRow = "\x1b[%i%p1%dd";
  codes.right = "\x1b[%p1%dC";
  codes.left = "\x1b[%p1%dD";
  codes.up = "\x1b[%p1%dA";
  codes.down = "\x1b[%p1%dB";
  codes.right1 = "\x1b[C";
  codes.left1 = "\b";
  codes.carriageReturn = "\r";
  // Three ranges of colour number: below 8 gives 30 + n, below 16 gives 90 + n - 8, and the rest
  // use the 256-colour form. So 1 is sent as 31, 11 as 93 and 200 as 38;5;200; the background
  // follows the same pattern from 40 and 100.
  codes.foreground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  codes.background = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  codes.ownColours = "\x1b[39;49m";
  codes.plain = "\x1b(B\x1b[m";
  codes.bold = "\x1b[1m";
  codes.reverse = "\x1b[7m";
  codes.clear = "\x1b[H\x1b[2J";
  return codes;
}

// A terminal of eight colours spelt in the 256-colour way (so its strings go one after another),
// with only the absolute move, and wrapping as soon as the last column is written.
TerminalCodes SparseCodes() {
  TerminalCodes codes;
  codes.moveTo = "\x1b[%i%p1%d;%p2%dH";
  codes.foreground = "\x1b[38;5;%p1%dm";
  codes.background = "\x1b[48;5;%p1%dm";
  codes.ownColours = "\x1b[39;49m";
  codes.plain = "\x1b[0m";
  codes.bold = "\x1b[1m";
  codes.reverse = "\x1b[7m";
  codes.clear = "\x1b[H\x1b[J";
  codes.wrapWaits = false;
  return codes;
}

// No clear, no colours: every cell is written at the first frame.
TerminalCodes PlainCodes() {
  TerminalCodes codes;
  codes.moveTo = "\x1b[%i%p1%d;%p2%dH";
  codes.left1 = "\b";
  codes.carriageReturn = "\r";
  codes.plain = "\x1b[m";
  codes.bold = "\x1b[1m";
  codes.reverse = "\x1b[7m";
  // Without automatic margins a glyph in the last column cannot scroll the screen, so the random
  // run checks the last cell too on this kind.
  codes.autoMargins = false;
  return codes;
}

struct Kind {
  const char* name;
  TerminalCodes codes;
  // Also the range RandomFrame draws from: 8 gives colours -1 to 7, and 0 leaves the colours of
  // each cell as they were.
  int colours;  // 0: none
};

std::vector<Kind> Kinds() {
  return {{"xterm-256color", XtermCodes(), 256},
          {"sparse, wraps at once", SparseCodes(), 8},
          {"plain", PlainCodes(), 0}};
}

// Changes `changes` randomly picked cells of a copy of `from`. A cell may be picked twice or get
// its old look again, so the real difference can be smaller.
CellGrid RandomFrame(std::mt19937& random, const CellGrid& from, int colours, int changes) {
  CellGrid frame = from;
  // One, two, three and four byte UTF-8 glyphs, and the space, which brings in the special
  // treatment of blanks.
  const char32_t glyphs[] = {U' ', U'A', U'§', U'█', U'∙', U'═', U'x', U'\U0001FB00'};
  for (int i = 0; i < changes; ++i) {
    TerminalCell& cell = CellAt(frame, static_cast<int>(random() % frame.rows),
                                static_cast<int>(random() % frame.columns));
    cell.glyph = glyphs[random() % std::size(glyphs)];
    if (colours > 0) {
      // -1 stands for the terminal's own colour. The cast comes before the subtraction, so a draw
      // of 0 gives -1 and not a huge unsigned number.
      cell.foreground = static_cast<int>(random() % (colours + 1)) - 1;
      cell.background = static_cast<int>(random() % (colours + 1)) - 1;
    }
    cell.attributes = static_cast<std::uint8_t>(random() % 4);
  }
  return frame;
}

// A reversed space does not count as blank, because reversing makes its foreground the visible
// fill.
bool Blank(const TerminalCell& cell) {
  return cell.glyph == U' ' && (cell.attributes & CellReverse) == 0;
}

// The decoded screen against the frame, cell by cell; the last cell is left out where writing
// it would scroll.
void ExpectShows(const DecodedTerminal& terminal, const CellGrid& frame, bool lastCellSkipped,
                 const std::string& where) {
  // A failed ASSERT leaves only this helper, so the calling test goes on with its next frame. The
  // message, with its front() on the list, is evaluated only on failure.
  ASSERT_TRUE(terminal.unknown.empty()) << where << ": " << terminal.unknown.front();
  ASSERT_EQ(terminal.scrolled, 0) << where;
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      if (lastCellSkipped && row == frame.rows - 1 && column == frame.columns - 1) continue;
      const TerminalCell& want = CellAt(frame, row, column);
      const TerminalCell& got = CellAt(terminal.screen, row, column);
      const std::string at = where + " at " + std::to_string(row) + "," + std::to_string(column);
      ASSERT_EQ(got.glyph, want.glyph) << at;
      // Compared before blanks are skipped, since a space still shows its background.
      ASSERT_EQ(got.background, want.background) << at;
      ASSERT_EQ(got.attributes & CellReverse, want.attributes & CellReverse) << at;
      if (Blank(want)) continue;  // its foreground and boldness never show
      ASSERT_EQ(got.foreground, want.foreground) << at;
      ASSERT_EQ(got.attributes, want.attributes) << at;
    }
  }
}

// The terminal and the writer's CellScreen both live through all 300 frames, and the terminal is
// fed only the bytes of each change. A wrong idea of what is on the screen therefore shows up as a
// mismatch, even if it arose some frames earlier.
TEST(CellWriter, EveryFrameOfARandomRunShowsOnEachKindOfTerminal) {
  for (const Kind& kind : Kinds()) {
    // A fixed seed, started again for each kind, so a failing frame number can be reproduced.
    std::mt19937 random(7);
    DecodedTerminal terminal;
    StartTerminal(terminal, 25, 80);
    terminal.wrapsAtOnce = kind.codes.autoMargins && !kind.codes.wrapWaits;
    CellScreen screen;
    CellGrid frame;
    SizeGrid(frame, 25, 80);
    const bool skipped = kind.codes.autoMargins && !kind.codes.wrapWaits;
    for (int step = 0; step < 300; ++step) {
      // Every fiftieth frame, the first included, makes as many picks as the screen has cells (25
      // x 80 = 2000); the others make 0 to 39.
      const int changes = step % 50 == 0 ? 2000 : static_cast<int>(random() % 40);
      frame = RandomFrame(random, frame, kind.colours, changes);
      // Rows run from -1 to 24; -1 asks for no cursor position, so the check of the cursor below
      // is left out then.
      const int cursorRow = static_cast<int>(random() % 26) - 1;
      const int cursorColumn = static_cast<int>(random() % 80);
      std::string bytes;
      ASSERT_TRUE(WriteFrame(screen, kind.codes, frame, cursorRow, cursorColumn, bytes));
      Decode(terminal, bytes);
      const std::string where = std::string(kind.name) + ", frame " + std::to_string(step);
      ExpectShows(terminal, frame, skipped, where);
      if (cursorRow >= 0) {
        ASSERT_EQ(terminal.row, cursorRow) << where;
        ASSERT_EQ(terminal.column, cursorColumn) << where;
      }
      // True at steps 96, 193 and 290. The question marks are not among RandomFrame's glyphs, so a
      // cell the next frame fails to repaint cannot match by chance.
      if (step % 97 == 96) {
        // Another hand wrote over the screen: after forgetting, the frame is whole again.
        StartTerminal(terminal, 25, 80, U'?');
        ForgetScreen(screen);
      }
    }
  }
}

TEST(CellWriter, AFirstFrameClearsInTheTerminalsOwnColoursAndDrawsOnlyWhatIsNotBlank) {
  CellGrid frame;
  SizeGrid(frame, 25, 80);
  CellAt(frame, 3, 10) = TerminalCell{U'A', 11, 0, 0};
  CellScreen screen;
  std::string bytes;
  ASSERT_TRUE(WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes));
  // Plain pen, clear, one move, then both colours in one sequence: foreground 11 is 93, background
  // 0 is 40. The blanks cost nothing, as the clear has already made them.
  EXPECT_EQ(bytes, "\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[4;11H\x1b[93;40mA");
}

struct ChangeCase {
  const char* name;
  TerminalCell before;  // at (5, 20), the cursor after it
  TerminalCell after;   // at (5, 21)
  const char* bytes;
};

// After a known frame with one cell at (5, 20) and the cursor beside it, the next cell's change.
TEST(CellWriter, ALookChangeSendsOnlyTheHalvesThatChange) {
  // The codes have no string that ends bold alone, so taking it away resets everything and must
  // send both colours again: 0;91;41. A plain blank sends no foreground or bold, since neither
  // would show.
  const ChangeCase cases[] = {
      {"same look", {U'a', 9, 1, 0}, {U'b', 9, 1, 0}, "b"},
      {"foreground only", {U'a', 9, 1, 0}, {U'b', 12, 1, 0}, "\x1b[94mb"},
      {"background only", {U'a', 9, 1, 0}, {U'b', 9, 4, 0}, "\x1b[44mb"},
      {"both in one sequence", {U'a', 9, 1, 0}, {U'b', 3, 200, 0}, "\x1b[33;48;5;200mb"},
      {"the terminal's own foreground", {U'a', 9, 1, 0}, {U'b', -1, 1, 0}, "\x1b[39mb"},
      {"bold added", {U'a', 9, 1, 0}, {U'b', 9, 1, CellBold}, "\x1b[1mb"},
      {"bold taken away", {U'a', 9, 1, CellBold}, {U'b', 9, 1, 0}, "\x1b[0;91;41mb"},
      {"a blank in another foreground", {U'a', 9, 1, 0}, {U' ', 12, 1, CellBold}, " "},
      {"a blank on another background", {U'a', 9, 1, 0}, {U' ', 12, 4, 0}, "\x1b[44m "},
      {"a reversed blank", {U'a', 9, 1, 0}, {U' ', 9, 1, CellReverse}, "\x1b[7m "},
  };
  for (const ChangeCase& c : cases) {
    CellGrid frame;
    SizeGrid(frame, 25, 80);
    CellAt(frame, 5, 20) = c.before;
    CellScreen screen;
    std::string bytes;
    // This first frame leaves the cursor at (5, 21) and the pen in the look of `before`, so the
    // second frame needs no move and its bytes are the look change and the glyph alone.
    WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
    CellAt(frame, 5, 21) = c.after;
    bytes.clear();
    WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

struct MoveCase {
  const char* name;
  int row;  // the next changed cell, after a cell written at (5, 20) in the same look
  int column;
  const char* bytes;
};

TEST(CellWriter, TheCursorTakesTheCheapestMove) {
  // The cursor starts at (5, 21). Writing two blanks again takes two bytes, less than any escape
  // sequence. Where a relative move is just as long, the absolute one is expected: column 60 could
  // be reached by "\x1b[39C", also five bytes. A parameter of 1 is left out, as in "\x1b[B".
  const MoveCase cases[] = {
      {"the next cell", 5, 21, "b"},
      {"two on: the cells between written again", 5, 23, "  b"},
      {"far along the row", 5, 60, "\x1b[61Gb"},
      {"back along the row", 5, 10, "\x1b[11Gb"},
      {"back to the start of the row", 5, 0, "\rb"},
      {"one row down", 6, 21, "\x1b[Bb"},
      {"to the same column far down", 20, 21, "\x1b[21db"},
      {"elsewhere", 20, 3, "\x1b[21;4Hb"},
      {"to the top row: its number left out", 0, 40, "\x1b[;41Hb"},
      {"to a row's start: its column left out", 20, 0, "\x1b[21Hb"},
  };
  for (const MoveCase& c : cases) {
    CellGrid frame;
    SizeGrid(frame, 25, 80);
    CellAt(frame, 5, 20) = TerminalCell{U'a', -1, -1, 0};
    CellScreen screen;
    std::string bytes;
    WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
    CellAt(frame, c.row, c.column) = TerminalCell{U'b', -1, -1, 0};
    bytes.clear();
    WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

TEST(CellWriter, AnUnchangedFrameSendsNothingAndAFrameEndsWithoutAReset) {
  CellGrid frame;
  SizeGrid(frame, 25, 80);
  CellAt(frame, 2, 2) = TerminalCell{U'x', 4, 1, 0};
  CellScreen screen;
  std::string bytes;
  WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
  // Nine bytes reach back exactly over the colour sequence and the glyph, so anything sent after
  // the x would fail here.
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "\x1b[34;41mx");
  bytes.clear();
  WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
  EXPECT_EQ(bytes, "");
  CellAt(frame, 9, 9).foreground = 5;  // a blank whose change cannot be seen
  WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
  EXPECT_EQ(bytes, "");
  // The pen still has the colours of the x, because no frame resets it; the CellScreen remembers
  // this between calls, which is why the second call below has nothing to send.
  WritePlainPen(screen, XtermCodes(), bytes);
  EXPECT_EQ(bytes, "\x1b(B\x1b[m");
  bytes.clear();
  WritePlainPen(screen, XtermCodes(), bytes);
  EXPECT_EQ(bytes, "") << "the pen is plain already";
}

struct WrapCase {
  const char* name;
  int row;  // the next cell changed after a glyph in the last column of row 4
  int column;
  bool isCursor;  // the cursor placed there, no cell changed
  const char* bytes;
};

TEST(CellWriter, AfterTheLastColumnAGlyphWrapsByItselfAndMovesAreAbsolute) {
  // After a glyph in column 80 the cursor waits there, and the next glyph goes to the following
  // row by itself, so "b" needs no move. A cursor placed at that same spot has no glyph to carry
  // it over and needs the explicit "\x1b[6H".
  const WrapCase cases[] = {
      {"the next row's first cell", 5, 0, false, "\x1b[5;80Hab"},
      {"elsewhere", 6, 5, false, "\x1b[5;80Ha\x1b[7;6Hb"},
      {"the cursor to the next row's start", 5, 0, true, "\x1b[5;80Ha\x1b[6H"},
  };
  for (const WrapCase& c : cases) {
    CellGrid frame;
    SizeGrid(frame, 25, 80);
    CellScreen screen;
    std::string bytes;
    // A blank first frame gets the clear out of the way, so it is not among the bytes compared.
    WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
    CellAt(frame, 4, 79) = TerminalCell{U'a', -1, -1, 0};
    if (!c.isCursor) CellAt(frame, c.row, c.column) = TerminalCell{U'b', -1, -1, 0};
    bytes.clear();
    // Row -1 alone means no cursor: the column is still passed in the first two cases and must
    // have no effect.
    WriteFrame(screen, XtermCodes(), frame, c.isCursor ? c.row : -1, c.column, bytes);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

TEST(CellWriter, ANewSizeStartsAfresh) {
  CellGrid frame;
  SizeGrid(frame, 25, 80);
  CellScreen screen;
  std::string bytes;
  WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
  SizeGrid(frame, 30, 100);
  CellAt(frame, 29, 99) = TerminalCell{U'z', -1, -1, 0};
  bytes.clear();
  WriteFrame(screen, XtermCodes(), frame, -1, -1, bytes);
  // The same CellScreen meets a grid of another size and clears again. No plain string comes
  // first, since the pen has been plain since the first frame.
  EXPECT_EQ(bytes, "\x1b[H\x1b[2J\x1b[30;100Hz");
}

TEST(CellWriter, ATerminalThatCannotPlaceTheCursorGetsNothing) {
  CellGrid frame;
  SizeGrid(frame, 25, 80);
  CellScreen screen;
  std::string bytes;
  EXPECT_FALSE(WriteFrame(screen, TerminalCodes{}, frame, -1, -1, bytes));
  EXPECT_EQ(bytes, "");
}

TEST(CellWriter, GlyphsBeyondAsciiAreAQuestionMarkWithoutUtf8) {
  TerminalCodes codes = XtermCodes();
  codes.utf8 = false;
  CellGrid frame;
  SizeGrid(frame, 25, 80);
  CellAt(frame, 0, 0) = TerminalCell{U'█', -1, -1, 0};
  CellScreen screen;
  std::string bytes;
  WriteFrame(screen, codes, frame, -1, -1, bytes);
  // The J ends the clear string, which leaves the cursor at the top left, so the glyph follows
  // with no move. It is one question mark, not one for each byte of its UTF-8 form.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "J?");
}

TEST(TerminalCodes, PaddingIsLeftOut) {
  // Terminfo marks a delay as $<...>, which is no text for the terminal. Flags such as the slash
  // go with it, while a dollar sign without the angle bracket is kept.
  EXPECT_EQ(WithoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
  EXPECT_EQ(WithoutPadding("\x1b[1m$<2/>x"), "\x1b[1mx");
  EXPECT_EQ(WithoutPadding("$5"), "$5");
}

}  // namespace
