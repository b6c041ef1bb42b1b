// The bench's decoder of terminal output: small hand-made streams and the screens they leave.
#include "bench/frames/stream_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frames::Colour;
using frames::ColourKind;

// Cells lie row after row in one array. With the trailing blanks cut, a written blank at the end
// of a row looks the same as a cell never touched.
std::string RowText(const frames::Screen& screen, int row) {
  std::string text;
  for (int c = 0; c < screen.columns; ++c) {
    frames::AppendUtf8(text,
                       screen.cells[static_cast<std::size_t>(row) * screen.columns + c].character);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each stream starts on a new 80 by 25 screen; rows and columns count from 0.
struct TextCase {
  const char* name;
  std::string stream;
  int row;
  const char* text;  // the row's text, trailing blanks left out
  int cursorRow;
  int cursorColumn;
};

// In "relative moves" a lands at row 2, column 3, b at row 2, column 2, and c one row up in column
// 3, which leaves the cursor in column 4. In "insert mode" XY pushes bcd to the right, then Z,
// with the mode off, overwrites the b. The literals of the save and restore case are split because
// a hex escape takes every hex digit after it: \x1b7 would be read as one number.
const TextCase TextCases[] = {
    {"plain text", "abc", 0, "abc", 0, 3},
    {"absolute move", "\x1b[3;5Hxy", 2, "    xy", 2, 6},
    {"home by default", "\x1b[2;2Hq\x1b[Hz", 0, "z", 0, 1},
    {"relative moves", "\x1b[2B\x1b[3Ca\x1b[2Db\x1b[Ac", 1, "   c", 1, 4},
    {"column and row alone", "\x1b[4dX\x1b[10GY", 3, "X        Y", 3, 10},
    {"carriage return and backspace", "abcd\r\x1b[Cz\bw", 0, "awcd", 0, 2},
    {"line feed keeps the column", "ab\ncd", 1, "  cd", 1, 4},
    {"two-byte UTF-8", "\xc2\xa7!", 0, "\xc2\xa7!", 0, 2},
    {"three-byte UTF-8", "\xe2\x94\x80\xe2\x94\x90", 0, "\xe2\x94\x80\xe2\x94\x90", 0, 2},
    {"four-byte UTF-8", "\xf0\x9f\xac\x80", 0, "\xf0\x9f\xac\x80", 0, 1},
    {"line drawing set", "\x1b(0qx\x1b(Bq", 0, "\xe2\x94\x80\xe2\x94\x82q", 0, 3},
    {"repeat", "a\x1b[3b", 0, "aaaa", 0, 4},
    {"erase to the end of the line", "abcdef\x1b[1;3H\x1b[K", 0, "ab", 0, 2},
    {"erase characters", "abcdef\x1b[1;2H\x1b[2X", 0, "a  def", 0, 1},
    {"erase the display", "abc\x1b[2;1Hdef\x1b[H\x1b[2J", 1, "", 0, 0},
    {"delete characters", "abcdef\x1b[1;2H\x1b[2P", 0, "adef", 0, 1},
    {"insert characters", "abcdef\x1b[1;2H\x1b[2@", 0, "a  bcdef", 0, 1},
    {"insert mode", "abcd\x1b[1;2H\x1b[4hXY\x1b[4lZ", 0, "aXYZcd", 0, 4},
    {"modes, titles and charsets pass", "\x1b[?25l\x1b]0;title\x07\x1b)0\x1b=a\x1b[?1h", 0, "a", 0,
     1},
    {"save and restore the cursor",
     "\x1b[3;3H\x1b"
     "7\x1b[Ha\x1b"
     "8b",
     2, "  b", 2, 3},
};

class DecoderText : public testing::TestWithParam<TextCase> {};

TEST_P(DecoderText, LeavesTheRowAndTheCursor) {
  const TextCase& c = GetParam();
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  frames::Decode(decoder, c.stream);
  // Catches a sequence that was skipped although the row and the cursor happen to come out right.
  EXPECT_TRUE(decoder.notUnderstood.empty());
  EXPECT_EQ(RowText(decoder.screen, c.row), c.text);
  EXPECT_EQ(decoder.screen.row, c.cursorRow);
  EXPECT_EQ(decoder.screen.column, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(Streams, DecoderText, testing::ValuesIn(TextCases), [](const auto& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores. The cast matters because isalnum is
  // undefined for a negative char.
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// An empty Colour is the terminal's default colour, which is also what codes 39 and 49 bring back.
struct PenCase {
  std::string stream;  // ends with the character written in the pen
  Colour fg;
  Colour bg;
  std::uint8_t attributes;
};

// Bright codes map to indexes 8 to 15: 93 gives 8 + 3 = 11 and 104 gives 8 + 4 = 12. An RGB colour
// packs red, green and blue from the high byte down, so 1;2;3 becomes 0x010203. Codes 22 and 25
// clear bold and blink but leave the red, while \x1b[m clears everything, as \x1b[0m does.
const PenCase PenCases[] = {
    {"x", {}, {}, 0},
    {"\x1b[31;42mx", {ColourKind::Indexed, 1}, {ColourKind::Indexed, 2}, 0},
    {"\x1b[93m\x1b[104mx", {ColourKind::Indexed, 11}, {ColourKind::Indexed, 12}, 0},
    {"\x1b[38;5;200;48;5;17mx", {ColourKind::Indexed, 200}, {ColourKind::Indexed, 17}, 0},
    {"\x1b[38:5:9mx", {ColourKind::Indexed, 9}, {}, 0},
    {"\x1b[38;2;1;2;3mx", {ColourKind::Rgb, 0x010203}, {}, 0},
    {"\x1b[31;44m\x1b[39;49mx", {}, {}, 0},
    {"\x1b[1;5;7;31mx",
     {ColourKind::Indexed, 1},
     {},
     frames::Bold | frames::Blink | frames::Reverse},
    {"\x1b[1;5;31m\x1b[22;25mx", {ColourKind::Indexed, 1}, {}, 0},
    {"\x1b[1;31;42m\x1b[mx", {}, {}, 0},
    {"\x1b[1;31;42m\x1b[0mx", {}, {}, 0},
};

class DecoderPen : public testing::TestWithParam<PenCase> {};

TEST_P(DecoderPen, WritesInThePen) {
  const PenCase& c = GetParam();
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  frames::Decode(decoder, c.stream);
  EXPECT_TRUE(decoder.notUnderstood.empty());
  // The x is the only character printed, so it lies in the first cell. The pen is read from that
  // cell to show that it was stored with the character.
  const frames::Pen& pen = decoder.screen.cells[0].pen;
  EXPECT_EQ(pen.fg, c.fg);
  EXPECT_EQ(pen.bg, c.bg);
  EXPECT_EQ(pen.attributes, c.attributes);
}

INSTANTIATE_TEST_SUITE_P(Streams, DecoderPen, testing::ValuesIn(PenCases));

// The carriage return puts the cursor on a, so the erase covers all three letters. Cell 1 held b
// in the default colours and must now be a blank on background 4.
TEST(Decoder, ErasesWithTheBackground) {
  frames::StreamDecoder decoder = frames::NewDecoder(10, 3);
  frames::Decode(decoder, "abc\x1b[44m\r\x1b[K");
  EXPECT_EQ(decoder.screen.cells[1].character, U' ');
  EXPECT_EQ(decoder.screen.cells[1].pen.bg, (Colour{ColourKind::Indexed, 4}));
}

// The fourth letter fills the row but leaves the cursor there with the wrap pending; only e moves
// to row 1. After fgh fills that row too, the carriage return drops the pending wrap, so i
// replaces e instead of starting row 2.
TEST(Decoder, WrapsOnlyAtTheNextCharacter) {
  frames::StreamDecoder decoder = frames::NewDecoder(4, 3);
  frames::Decode(decoder, "abcd");
  EXPECT_TRUE(decoder.screen.wrapPending);
  EXPECT_EQ(decoder.screen.row, 0);
  frames::Decode(decoder, "e");
  EXPECT_EQ(RowText(decoder.screen, 1), "e");
  frames::Decode(decoder, "fgh\ri");
  EXPECT_EQ(RowText(decoder.screen, 1), "ifgh");
}

// The second line feed comes on the last of two rows, so the screen moves up by one and ab is
// lost.
TEST(Decoder, ScrollsAtTheBottom) {
  frames::StreamDecoder decoder = frames::NewDecoder(4, 2);
  frames::Decode(decoder, "ab\r\ncd\r\nef");
  EXPECT_EQ(RowText(decoder.screen, 0), "cd");
  EXPECT_EQ(RowText(decoder.screen, 1), "ef");
}

TEST(Decoder, KeepsWhatItCannotFollow) {
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  frames::Decode(decoder, "a\x1b[5i\x1b[3;4$zb");
  // An assertion rather than an expectation, because the next line indexes the list. Unknown
  // sequences are recorded with the escape byte spelled \e, and the text around them is still
  // written.
  ASSERT_EQ(decoder.notUnderstood.size(), 2U);
  EXPECT_EQ(decoder.notUnderstood[0], "\\e[5i");
  EXPECT_EQ(RowText(decoder.screen, 0), "ab");
}

// The first cut falls inside a cursor move, the second after two of the three bytes of a
// character. The decoder has to carry both unfinished pieces from one Decode call to the next.
TEST(Decoder, ASequenceMaySpanTwoReads) {
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  frames::Decode(decoder, "\x1b[3");
  frames::Decode(decoder, ";5H\xe2\x94");
  frames::Decode(decoder, "\x80");
  EXPECT_EQ(RowText(decoder.screen, 2), "    \xe2\x94\x80");
}

}  // namespace
