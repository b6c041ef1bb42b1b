// The board's rules on hand-built boards: the starting openings of the drawn board, quarter turns
// with their own draws, which rings are linked before and after a rotation, and which columns are
// open.
#include <array>
#include <string>

#include "console/console.h"
#include "marble/board.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "tests/marble/board_pictures.h"
#include "tests/support/headless_console.h"

namespace pelloran {
namespace {

struct BoardRules : testing::Test {
  void SetUp() override { ResetPelloranState(); }
  HeadlessConsole console;  // the random numbers from their start state
};

// Each ring as the way it is linked: '>' 'v' '<' towards its linked neighbour, '.' for none.
using LinkPicture = std::array<std::string, 7>;

LinkPicture LinksNow() {
  LinkPicture links;
  for (int row = FirstRow; row <= LastRow; ++row) {
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      if (column > FirstColumn) links[row - 1] += ' ';
      std::int16_t toColumn = -1, toRow = -1;
      char link = '.';
      if (IsLinked(column, row, toColumn, toRow)) {
        link = toRow > row ? 'v' : toColumn > column ? '>' : '<';
      }
      links[row - 1] += link;
    }
  }
  return links;
}

std::string Shown(const LinkPicture& links) {
  std::string text = "\n";
  for (const std::string& line : links) text += line + "\n";
  return text;
}

TEST_F(BoardRules, AFreshBoardOpensDownwardAboveARightOpeningRowGAndRandomlyInRowA) {
  // The board as a game starts it: drawn, with the openings it sets on the way.
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  DrawBoard();
  // Row A's draws, round(Random x 6) until 1-4, from the start state: 4 3 3 2 2 4 2 2 2 3.
  const BoardPicture fresh = {
      "<. v. v. >. >. <. >. >. >. v.",  // A
      "v. v. v. v. v. v. v. v. v. v.",  // B
      "v. v. v. v. v. v. v. v. v. v.",  // C
      "v. v. v. v. v. v. v. v. v. v.",  // D
      "v. v. v. v. v. v. v. v. v. v.",  // E
      "v. v. v. v. v. v. v. v. v. v.",  // F
      ">. >. >. >. >. >. >. >. >. >.",  // G
  };
  EXPECT_EQ(Shown(BoardNow()), Shown(fresh));
  // No ring below row A opens up, so no two rows are linked; only row A's facing pair is.
  const LinkPicture links = {
      ". . . . > < . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
  };
  EXPECT_EQ(Shown(LinksNow()), Shown(links));
}

TEST_F(BoardRules, EveryRingOfRowAHasTheSameChanceOfEachOpening) {
  std::array<int, 5> counts{};
  constexpr int Draws = 40000;
  for (int i = 0; i < Draws; ++i) counts[DrawRandomOpening()] += 1;
  EXPECT_EQ(counts[0], 0);
  for (int opening = OpeningUp; opening <= OpeningLeft; ++opening) {
    EXPECT_NEAR(counts[opening], Draws / 4, Draws / 50) << "opening " << opening;
  }
}

TEST_F(BoardRules, QuarterTurnsGoEitherWayWithEqualChancesAndStayWithin1To4) {
  std::array<int, 5> clockwiseOf{};
  constexpr int Turns = 8000;
  for (int i = 0; i < Turns; ++i) {
    const std::int16_t before = static_cast<std::int16_t>(i % 4 + 1);
    state.OpeningGrid(5, 4) = before;
    QuarterTurn(5, 4);
    const int after = state.OpeningGrid(5, 4);
    const int clockwise = before % 4 + 1;
    const int counterClockwise = (before + 2) % 4 + 1;
    ASSERT_TRUE(after == clockwise || after == counterClockwise) << before << " -> " << after;
    clockwiseOf[before] += after == clockwise ? 1 : 0;
  }
  for (int opening = OpeningUp; opening <= OpeningLeft; ++opening) {
    EXPECT_NEAR(clockwiseOf[opening], Turns / 8, Turns / 40) << "opening " << opening;
  }
}

// Row B turned ring by ring, each ring with its own draw round(Random x 4) until 1-2. From the
// start state the draws are 2 2 1 1 2 1 1 2 2 2: 1 clockwise, 2 counter-clockwise. Ring B3
// turns left to up clockwise, B9 up to left counter-clockwise.
TEST_F(BoardRules, TurningARowMakesAndBreaksLinks) {
  SetBoard({
      "^. ^. v. ^. ^. ^. ^. v. ^. ^.",  // A
      "v. ^. <. >. v. v. >. >. ^. v.",  // B
      "v. v. v. ^. v. v. >. v. v. v.",  // C
      "v. v. v. v. v. v. v. v. v. v.",  // D
      "v. v. v. v. v. v. v. v. v. v.",  // E
      "v. v. v. v. v. v. v. v. v. v.",  // F
      ">. >. >. >. >. >. >. >. >. >.",  // G
  });
  const LinkPicture none = {
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
  };
  ASSERT_EQ(Shown(LinksNow()), Shown(none));
  for (int column = FirstColumn; column <= LastColumn; ++column) QuarterTurn(column, 2);
  EXPECT_EQ(Shown(BoardNow()), Shown(BoardPicture{
                                   "^. ^. v. ^. ^. ^. ^. v. ^. ^.",  // A
                                   ">. <. ^. v. >. <. v. ^. <. >.",  // B
                                   "v. v. v. ^. v. v. >. v. v. v.",  // C
                                   "v. v. v. v. v. v. v. v. v. v.",  // D
                                   "v. v. v. v. v. v. v. v. v. v.",  // E
                                   "v. v. v. v. v. v. v. v. v. v.",  // F
                                   ">. >. >. >. >. >. >. >. >. >.",  // G
                               }));
  const LinkPicture after = {
      ". . v . . . . v . .",  // A3 and A8 now drop into rings opening up
      "> < . v > < . . . .",  // B4 down into C4; B7 down meets C7 opening right: no link
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
      ". . . . . . . . . .", ". . . . . . . . . .",
  };
  EXPECT_EQ(Shown(LinksNow()), Shown(after));
}

// Up openings and the border link to nothing: A1 up at the top edge, B2 up under a ring opening
// down, A10 right at the right edge, G1 left at the left edge, G4 down at the bottom edge.
TEST_F(BoardRules, OnlyFacingOpeningsLinkAndNeverUpwardOrOffTheBoard) {
  SetBoard({
      "^. v. >. <. >. >. <. <. ^. >.",  // A
      "^. ^. v. v. v. ^. v. v. v. v.",  // B
      "v. v. ^. v. v. v. v. v. v. v.",  // C
      "v. v. v. v. v. v. v. v. v. v.",  // D
      "v. v. v. v. v. v. v. v. v. v.",  // E
      "v. v. v. v. v. v. v. v. v. v.",  // F
      "<. >. <. v. >. >. >. >. >. >.",  // G
  });
  const LinkPicture links = {
      ". v > < . > < . . .",  // A5 right meets A6 right, A8 left meets A7 left: no link
      ". . v . . . . . . .",  // B6 up under A6 right: nothing
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
      ". . . . . . . . . .",  // F4 down over G4 down: no link
      ". > < . . . . . . .",
  };
  EXPECT_EQ(Shown(LinksNow()), Shown(links));
}

TEST_F(BoardRules, AColumnIsOpenWhenItsRowARingOpensUpAndHoldsNoBall) {
  SetBoard({
      "^. ^g >. v. <. ^b ^. ^. ^r ^.",  // A
      "^. v. v. v. v. v. v. v. v. v.",  // B
      "v. v. v. v. v. v. v. v. v. v.",  // C
      "v. v. v. v. v. v. v. v. v. v.",  // D
      "v. v. v. v. v. v. v. v. v. v.",  // E
      "v. v. v. v. v. v. v. v. v. v.",  // F
      ">. >. >. >. >. >. >. >. >. >.",  // G
  });
  std::string open;
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    open += IsOpenColumn(column) ? 'o' : '.';
  }
  EXPECT_EQ(open, "o.....oo.o");
}

}  // namespace
}  // namespace pelloran
