// The bench's simple diff encoder: the bytes it needs from one hand-made screen to the next,
// and that those bytes give the second screen.
#include "bench/frames/simple_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "bench/frames/stream_decoder.h"

namespace {

// Both streams run in turn on one 80 by 25 decoder, so the frame starts from the cursor, colours
// and attributes the first stream left. The ideal bytes are compared exactly, not just by length.
struct EncodeCase {
  const char* name;
  std::string before;  // the stream that makes the first screen (and its cursor and pen)
  std::string frame;   // the frame sent after it
  std::string ideal;   // what the simple encoder sends instead
};

// Costs are in bytes. In "the cells between written again" the unchanged b is sent because it
// takes one byte where \x1b[C would take three. In "a reset when it is shorter" \x1b[m takes three
// bytes, fewer than codes that switch off bold, underline and both colours one by one. A blank
// that differs only in its foreground needs no bytes at all.
const EncodeCase EncodeCases[] = {
    {"nothing changed", "abc", "\x1b[1;1Habc", ""},
    {"a cell under the cursor", "", "x", "x"},
    {"an absolute move", "", "\x1b[3;5Hx", "\x1b[3;5Hx"},
    {"a move down in the same column", "\x1b[3;10Hx", "\x1b[4;11Hy", "\x1b[By"},
    {"a move back by one", "abc", "\x1b[1;3HZ", "\bZ"},
    {"the start of the row", "\x1b[2;20H", "\x1b[2;1HZ", "\rZ"},
    {"the cells between written again", "abc", "\x1b[HX\x1b[1;3HY", "\rXbY"},
    {"both colours in one code", "", "\x1b[31m\x1b[42mx", "\x1b[31;42mx"},
    {"bright and 256 colours", "", "\x1b[93;48;5;200mx", "\x1b[93;48;5;200mx"},
    {"one colour changed", "\x1b[31;42ma", "\x1b[31;43mb", "\x1b[43mb"},
    {"no colour code for the same colours", "\x1b[31ma", "\x1b[1;2H\x1b[31mb", "b"},
    {"a blank keeps the foreground", "\x1b[31;42ma\x1b[H", "\x1b[33;44m ", "\x1b[44m "},
    {"a blank's foreground is not a change", "\x1b[31;42m \x1b[H", "\x1b[32;42m ", ""},
    {"a reset when it is shorter", "\x1b[1;4;31;42ma", "\x1b[m\x1b[1;1Hb", "\r\x1b[mb"},
    {"attributes off", "\x1b[1;5mab\x1b[H", "\x1b[22;25ma", "\x1b[ma"},
    {"bold kept, blink off", "\x1b[1;5;32ma\x1b[H", "\x1b[25ma", "\x1b[25ma"},
    {"UTF-8 text", "", "\xe2\x94\x80\xc2\xa7", "\xe2\x94\x80\xc2\xa7"},
    {"the wrap after the last column", "\x1b[1;80H", "\x1b[1;80Hab", "ab"},
    {"an erased row", "abcdef\x1b[H", "\x1b[K", "      "},
};

// The instance prefix makes this suite Frames/Encoder, so it stays apart from the plain Encoder
// tests further down, which do not use this fixture.
class Encoder : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoder, SendsTheCheapestBytesForTheSameScreen) {
  const EncodeCase& c = GetParam();
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  frames::Decode(decoder, c.before);
  // Has to be a copy taken here: the next Decode changes decoder.screen in place.
  const frames::Screen before = decoder.screen;
  frames::Decode(decoder, c.frame);
  // A sequence the decoder skipped would leave a second screen that is not the one the case
  // describes, so the comparison stops here.
  ASSERT_TRUE(decoder.notUnderstood.empty());
  const std::string ideal = frames::EncodeChanges(before, decoder.screen);
  EXPECT_EQ(ideal, c.ideal);

  // Replays the encoder's own bytes from the first screen. This holds even if the expected bytes
  // in the table are wrong, but it compares cells only, not where the cursor ends.
  frames::StreamDecoder check = frames::NewDecoder(80, 25);
  check.screen = before;
  frames::Decode(check, ideal);
  EXPECT_EQ(frames::CompareScreens(check.screen, decoder.screen).cells, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, Encoder, testing::ValuesIn(EncodeCases), [](const auto& info) {
  std::string name = info.param.name;
  // GoogleTest takes only letters, digits and underscores in a test name, so two case names that
  // differ only in punctuation would collide.
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// Rows and columns count from 0 here, while the sequences count from 1: column 12 is reached with
// \x1b[13G.
struct MoveCase {
  int fromRow, fromColumn;
  bool wrapPending;
  int toRow, toColumn;
  std::string bytes;
};

// On equal length the absolute move wins: from row 9 to row 3, \x1b[4d is chosen over \x1b[6A.
// With a wrap pending, the next character goes to the start of the next row by itself, so that
// move is empty, while staying in column 79 needs an explicit \x1b[80G.
const MoveCase MoveCases[] = {
    {0, 0, false, 0, 0, ""},
    {0, 0, false, 0, 1, "\x1b[C"},
    {0, 0, false, 0, 12, "\x1b[13G"},  // as short as CUF: the absolute one is kept
    {0, 5, false, 0, 4, "\b"},
    {0, 9, false, 0, 6, "\b\b\b"},
    {0, 50, false, 0, 10, "\x1b[11G"},
    {0, 50, false, 0, 0, "\r"},
    {3, 10, false, 9, 10, "\x1b[6B"},
    {9, 10, false, 3, 10, "\x1b[4d"},
    {20, 10, false, 17, 10, "\x1b[3A"},
    {3, 10, false, 20, 10, "\x1b[21d"},
    {3, 10, false, 20, 40, "\x1b[21;41H"},
    {3, 10, false, 4, 0, "\x1b[5H"},
    {3, 10, false, 0, 7, "\x1b[;8H"},
    {0, 79, true, 1, 0, ""},
    {0, 79, true, 0, 79, "\x1b[80G"},
    {0, 79, true, 0, 78, "\x1b[79G"},
    {24, 79, true, 0, 0, "\x1b[H"},
};

class CursorMove : public testing::TestWithParam<MoveCase> {};

TEST_P(CursorMove, IsTheCheapest) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(
      frames::CursorMoveBytes(c.fromRow, c.fromColumn, c.wrapPending, c.toRow, c.toColumn, 25),
      c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Moves, CursorMove, testing::ValuesIn(MoveCases));

// Two cells change in row 2, one in row 6 and six in the bottom row, nine in all. The row and
// column bounds leave out the bottom row: the last row is 6, not 24, and the first column is 1
// although the status text starts in column 0.
TEST(Encoder, CountsTheChangedCellsRowsAndColumns) {
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  const frames::Screen before = decoder.screen;
  frames::Decode(decoder, "\x1b[3;5Hab\x1b[7;2Hc\x1b[25;1Hstatus");
  const frames::FrameChange change = frames::CompareScreens(before, decoder.screen);
  EXPECT_EQ(change.cells, 9);
  EXPECT_EQ(change.bottomCells, 6);
  EXPECT_EQ(change.firstRow, 2);
  EXPECT_EQ(change.lastRow, 6);
  EXPECT_EQ(change.firstColumn, 1);
  EXPECT_EQ(change.lastColumn, 5);
}

TEST(Encoder, AStatusRowAloneHasNoRowsAbove) {
  frames::StreamDecoder decoder = frames::NewDecoder(80, 25);
  const frames::Screen before = decoder.screen;
  frames::Decode(decoder, "\x1b[25;3HIt's my turn!");
  const frames::FrameChange change = frames::CompareScreens(before, decoder.screen);
  EXPECT_EQ(change.bottomCells, 11);  // the blank between the words was blank before
  // -1 means that nothing changed above the bottom row; 0 would be a real row or column.
  EXPECT_EQ(change.firstRow, -1);
  EXPECT_EQ(change.lastColumn, -1);
}

}  // namespace
