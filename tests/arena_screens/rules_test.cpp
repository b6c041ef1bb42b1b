// The rules question and the three rules pages.
#include "arena/rules.h"
#include <ostream>

#include "arena/screen_frame.h"

#include "tests/arena_screens/screen_test.h"

namespace gorvane {

namespace {

// Walks the rules question and the rules pages with scripted keys, then compares the screen left
// behind with tables of expected lines. ExpectPage does the comparing, and Joined puts either
// lower part of the first page under the upper part they share. Start turns the sound off, so a
// test that counts tones switches it on between Start and ShowRules. The last test needs no
// console, as it checks only how a number is turned into text.
struct Line {
  int row;
  const char* text;  // at column 3
};

const std::vector<Line> FirstPage = {
    {3, "Welcome to Gorvane!"},
    {5, "The rules are fairly simple.  You'll"},
    {6, "start each round with the energy"},
    {7, "you earned in the round before."},
    {8, "You will have 2000 units the first "},
    {9, "time you enter the arena."},
    {11, "Your opponents are not so powerful,"},
    {12, "but there are ten of them.  Keep"},
    {13, "them weak, for they multiply at"},
    {14, "high energy levels."},
    {16, "Your objective is to retain most of"},
    {17, "your energy and to make all of your"},
    {18, "opponents expire."},
};

// The lower part of the first page at its first pause. One key later SpeedKeys stands on the same
// rows 20 to 23, so its texts must have replaced these completely.
const std::vector<Line> Credits = {
    {20, "GORVANE"}, {21, "a Vellastrum arena"}, {22, "for one brave player"}, {23, "2026"}};

const std::vector<Line> SpeedKeys = {
    {20, "To speed up the action, press the"},
    {21, "<TAB> key.  The <SHIFT> <TAB> key "},
    {22, "combination slows the game down to"},
    {23, "give you more time to react."},
};

// Trailing blanks in a text do not change the expected row, which RowOf fills with blanks anyway;
// leading blanks do count, as they shift the words to the right.
const std::vector<Line> SecondPage = {
    {3, "You and your opponents may collect"},   {4, "energy from two sources: energy"},
    {5, "packets supplied to the arena at"},     {6, "random, and power coins tossed in"},
    {7, "by the crowd around Gorvane arena."},   {9, "You may destroy your opponents with"},
    {10, "hand-to-hand combat, or by dropping"}, {11, "a trap, a barbed barrier or a grid."},
    {12, "You will be furnished ten of each. "}, {14, "You can change your direction with "},
    {15, "the cursor keys.  To move on a"},      {16, "diagonal, use the corner keys of"},
    {17, "the number pad.  Use SPACE to stop."}, {19, "If you attack one of your opponents,"},
    {20, "or one of them attacks you, the one"}, {21, "with the highest energy level wins."},
    {22, "           Don't forget! "},           {23, "Your opponents can move diagonally."},
};

// The glyphs take several bytes in UTF-8, but RowOf places one character a cell, so the words
// after them still line up with the screen columns.
const std::vector<Line> ThirdPage = {
    {3, "Each time you drop a trap, barb, or"}, {4, "grid, it costs you energy.  An item"},
    {5, "that has not been used up may be"},    {6, "picked back up to regain some of"},
    {7, "that energy, and used again."},        {10, "♦  Energy packets contain 225 units"},
    {12, "∙  Power Coins are worth 40 units"},  {16, "☼  Barbs multi-zap up to 160 units"},
    {18, "↨  Traps hit fast for 200 units"},    {20, "▒  Grids multi-zap up to 400 units"},
    {23, "             GOOD LUCK! "},
};

// A framed blue page: the listed rows hold their texts at column 3, every other side row is
// blank, row 24 is the frame's bottom and row 25 is blank.
void ExpectPage(ScreenTest& test, std::vector<Line> lines) {
  EXPECT_EQ(test.Row(1), FrameTopRow());
  for (int row = 2; row <= 23; ++row) {
    // Stays empty for a row that is not listed, so RowOf expects blanks between the edges and
    // leftover text from an earlier page fails the test.
    std::string text;
    for (const Line& line : lines) {
      if (line.row == row) text = line.text;
    }
    EXPECT_EQ(test.Row(row), RowOf({{3, text}})) << "row " << row;
  }
  EXPECT_EQ(test.Row(24), FrameBottomRow());
  EXPECT_EQ(test.Row(25), PlainRow({}));
  EXPECT_TRUE(test.AllAttributes(1, 1, 40, "e1"));
  // Row 3, column 3 holds text on each of the three pages, so this one cell samples the text
  // colour, which differs from the frame's e1.
  EXPECT_EQ(test.AttributeAt(3, 3), "f1");
}

// The first table is taken by value, so the append changes a copy and FirstPage stays intact for
// the next case.
std::vector<Line> Joined(std::vector<Line> first, const std::vector<Line>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct PagesCase {
  const char* keys;  // one key per pause; "x" leaves
  std::vector<Line> page;
  int pageTones;  // 700 Hz tones with the sound on
};

// Names the case in test output.
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.keys; }

class RulesPages : public ScreenTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(RulesPages, XAtAPauseLeavesOnTheScreenReached) {
  const PagesCase& c = GetParam();
  Start(c.keys);
  state.soundSwitch = 2;
  ShowRules();
  ExpectPage(*this, c.page);
  EXPECT_EQ(TonesAt(700), c.pageTones);
}

// Tones follow pages, not pauses: "a x" passes one pause but is still on the first page, with 1
// tone, while "Up Enter x" passes two and reaches the second page, with 2. Up and F1 show that
// keys without a character also end a pause.
INSTANTIATE_TEST_SUITE_P(Pauses, RulesPages,
                         ::testing::Values(PagesCase{"x", Joined(FirstPage, Credits), 1},
                                           PagesCase{"X", Joined(FirstPage, Credits), 1},
                                           PagesCase{"a x", Joined(FirstPage, SpeedKeys), 1},
                                           PagesCase{"Up Enter x", SecondPage, 2},
                                           PagesCase{"F1 a b c", ThirdPage, 3}));

TEST_F(ScreenTest, CreditsAreDrawnInTheCreditsColourOnBlue) {
  for (float colour : {7.0f, 0.0f}) {
    Start("x");
    state.creditsColour = colour;
    ShowRules();
    // The foreground digit comes first and the blue background is 1, so colour 7 gives "71" and
    // colour 0 gives "01".
    const std::string attribute = (colour == 7 ? "7" : "0") + std::string("1");
    EXPECT_TRUE(AllAttributes(20, 3, 9, attribute)) << colour;
    EXPECT_TRUE(AllAttributes(22, 3, 22, attribute)) << colour;
    // Row 18 belongs to the upper part of the page and must keep its own colour whatever the
    // credits use.
    EXPECT_EQ(AttributeAt(18, 3), "f1");
  }
}

TEST_F(ScreenTest, ItemLegendShowsEachGlyphInItsOwnColours) {
  // Two pauses on the first page and one on each later page take four keys, so the third page is
  // still on the screen when ShowRules returns.
  Start("a a a a");
  ShowRules();
  const struct {
    int row;
    const char* glyph;
    const char* text;
  } legend[] = {
      {10, "90", "f1"}, {12, "e0", "f1"}, {16, "a4", "f1"}, {18, "e4", "f1"}, {20, "f2", "f1"}};
  for (const auto& item : legend) {
    EXPECT_EQ(AttributeAt(item.row, 3), item.glyph) << "row " << item.row;
    // The cell right after the glyph must be back in the text colour, so a glyph colour that
    // spills over is caught here.
    EXPECT_EQ(AttributeAt(item.row, 4), item.text) << "row " << item.row;
  }
}

TEST_F(ScreenTest, RulesPagesAreSilentWithTheSoundOff) {
  Start("a a a a");
  ShowRules();
  // Four keys with the switch at 2 give three such tones in RulesPages, so a count of 0 here comes
  // from the switch.
  EXPECT_EQ(TonesAt(700), 0);
}

struct QuestionCase {
  const char* keys;
  bool shown;
};

// Names the case in test output.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.keys; }

class RulesQuestion : public ScreenTest, public ::testing::WithParamInterface<QuestionCase> {};

// The question prints over the sound question without clearing its rows.
TEST_P(RulesQuestion, YesOrEnterShowsTheRules) {
  const QuestionCase& c = GetParam();
  Start(c.keys);
  // What the sound question left on rows 23 and 24.
  MoveCursor(23, 5);
  PrintText("Do you want the");
  MoveCursor(24, 8);
  PrintText("sound connected (Y/n)? Y");
  AskAboutRules();
  if (c.shown) {
    EXPECT_EQ(Row(3), RowOf({{3, "Welcome to Gorvane!"}}));
  } else {
    // The new text is as long as "Do you want the", 15 cells from column 5, so it covers the old
    // one without any clearing.
    EXPECT_EQ(Row(23), PlainRow({{5, "Do you need the"}}));
    // The question fills columns 8 to 31, exactly where the old question and its Y stood. Cells
    // beyond column 31 are not compared.
    EXPECT_EQ(Row(24).substr(0, 31), "       to read the rules (Y/n)?");
    EXPECT_EQ(Row(3), PlainRow({}));
  }
}

// The cases that show the rules carry an extra x to leave at the first pause. In "F1 Left N" the
// first two keys are no answer, and the question waits on until N.
INSTANTIATE_TEST_SUITE_P(Answers, RulesQuestion,
                         ::testing::Values(QuestionCase{"Enter x", true}, QuestionCase{"y x", true},
                                           QuestionCase{"Y x", true}, QuestionCase{"n", false},
                                           QuestionCase{"Esc", false},
                                           QuestionCase{"F1 Left N", false}));

// The worths on the legend are written as the plain file style writes a number.
TEST(PlainNumberText, SignPlaceSevenDigitsNoLeadingZeroAndABlank) {
  // A positive number starts with a blank where a negative one has its minus sign. Seven digits
  // are kept, so 2826.3158 becomes 2826.316, and 12345678, with eight whole digits, changes to
  // exponent form.
  const struct {
    float number;
    const char* text;
  } cases[] = {{225, " 225 "},
               {40, " 40 "},
               {0.5f, " .5 "},
               {-3, "-3 "},
               {2826.3158f, " 2826.316 "},
               {12345678, " 1.234568E+07 "}};
  for (const auto& c : cases) EXPECT_EQ(PlainNumberText(c.number), c.text) << c.number;
}

}  // namespace

}  // namespace gorvane
