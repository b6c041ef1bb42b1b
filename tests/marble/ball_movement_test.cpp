// Ball movement on hand-built boards: when a ball stays and where it goes, the scan advance,
// captures and row-G points to the ball's owner, the scans of a row and a column, jingle 5
// and the one-second pause in the tone log and on the clock, and an animation that leaves the
// rings as they were.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "marble/ball_movement.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "tests/marble/board_pictures.h"
#include "tests/support/headless_console.h"

namespace pelloran {
namespace {

// Jingle 5: octaves 1 and 2, C to B, thirty-second notes at tempo 220, legato.
const std::vector<double> Jingle5_hz = {131, 147, 165, 175, 196, 220, 247,
                                        262, 294, 330, 349, 392, 440, 494};
// A whole note lasts four beats, 240 / 220 s at this tempo, and a thirty-second note 1/32 of that,
// about 0.0341 s. The fourteen notes together take about 0.48 s.
constexpr double Jingle5Note_s = 240.0 / (220 * 32);

// The game state is global and outlives a test, so SetUp resets it, while the console is a member
// and is made anew for each test. The screen must still be black after SetUp, because the tests of
// single moves check every pixel of it.
struct BallBoard : testing::Test {
  void SetUp() override {
    ResetPelloranState();
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without the
    // graphics screen or the palette.
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    ASSERT_EQ(SetGamePalette(), Status::Ok);
    BuildImages();
    state.currentPlayer = 1;  // whoever's turn it is, points go to the ball's owner
  }

  // The start times of every jingle 5 in the tone log; each must be whole.
  std::vector<double> JingleStarts() const {
    // The checks here are EXPECT, as the ASSERT macros can only be used in functions that return
    // void. A faulty log is reported and the starts are still returned.
    const std::vector<ToneEvent>& log = console.host.toneLog;
    std::vector<double> starts;
    // An empty log passes this and gives no starts, so callers must check how many starts they
    // get.
    EXPECT_EQ(log.size() % Jingle5_hz.size(), 0u);
    for (std::size_t i = 0; i < log.size(); ++i) {
      const std::size_t note = i % Jingle5_hz.size();
      EXPECT_EQ(log[i].frequency_hz, Jingle5_hz[note]) << "tone " << i;
      EXPECT_NEAR(log[i].sounding_s, Jingle5Note_s, 1e-9) << "tone " << i;
      EXPECT_NEAR(log[i].silent_s, 0, 1e-9) << "tone " << i;
      // Only the first note of a jingle may follow a gap; each later one must begin where the one
      // before it ends. Tone 0 is always a first note, so log[i - 1] is never read before the
      // start of the log.
      if (note == 0) {
        starts.push_back(log[i].start_s);
      } else {
        EXPECT_NEAR(log[i].start_s, log[i - 1].End(), 1e-9) << "tone " << i;
      }
    }
    return starts;
  }

  HeadlessConsole console;
};

// Whether the screen is black but for `slot`'s ball image in the box of (column, row).
bool ScreenShowsOnlyTheBall(int slot, int column, int row) {
  // The boards of these tests are set in the state without being drawn, so no ring shows and every
  // pixel outside the ball's box must be 0. A remnant of the ball in its old cell or along its way
  // fails the check.
  const CellPixels cell = CellGeometry(column, row);
  const ImageBuffer& ball = state.ballImages[slot];
  for (int y = 0; y < GraphicsHeight; ++y) {
    for (int x = 0; x < GraphicsWidth; ++x) {
      const int dx = x - cell.boxLeft;
      const int dy = y - cell.boxTop;
      const bool inBox = dx >= 0 && dx < ball.width && dy >= 0 && dy < ball.height;
      // The image is indexed only inside the box, where dx and dy are within its width and height.
      const int expected = inBox ? ball.pixels[dy * ball.width + dx] : 0;
      if (Model().graphics.pixels[y * GraphicsWidth + x] != expected) return false;
    }
  }
  return true;
}

bool ScreenIsBlack() {
  for (const std::uint8_t pixel : Model().graphics.pixels) {
    if (pixel != 0) return false;
  }
  return true;
}

// One call of MoveBall and all it may change. A case in which the ball stays gives the same
// picture as before and after, and the test picks its expectations by that.
struct MoveCase {
  const char* name;
  BoardPicture before;
  int column, row;  // the scan cell
  std::int16_t scanKind;
  BoardPicture after;
  std::array<int, 5> scores;        // gameScore of slots 0-4 afterwards
  std::array<int, 5> ballsOnBoard;  // of slots 0-4 afterwards
  int scanColumn, scanRow;          // the scan position afterwards
  int toColumn, toRow;              // where the ball is afterwards
};

// GoogleTest builds the test's name from this, so case names must be unique and made of letters,
// digits and underscores.
std::string NameOf(const testing::TestParamInfo<MoveCase>& info) { return info.param.name; }
// Without this GoogleTest would print a failing case as raw bytes. It is found by
// argument-dependent lookup and so must stay in the namespace of MoveCase.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class OneMove : public BallBoard, public testing::WithParamInterface<MoveCase> {};

TEST_P(OneMove, MovesOnlyThroughLinkedOpeningsAndScoresForTheOwner) {
  const MoveCase& c = GetParam();
  SetBoard(c.before);
  // The owner is read before the move, which empties this cell.
  const int owner = state.BallGrid(c.column, c.row);
  state.scanColumn = static_cast<std::int16_t>(c.column);
  state.scanRow = static_cast<std::int16_t>(c.row);
  state.scanKind = c.scanKind;
  // The scan position is passed as the state's own variables, and the advanced position is read
  // back from them below.
  MoveBall(state.scanColumn, state.scanRow, state.scanKind);
  EXPECT_EQ(Shown(BoardNow()), Shown(c.after));
  // All five slots are compared, so points or a ball count that went to the wrong player show up
  // too, such as to player 1, whose turn it is.
  for (int slot = 0; slot <= 4; ++slot) {
    EXPECT_EQ(state.PlayerTable[slot].gameScore, c.scores[slot]) << "slot " << slot;
    EXPECT_EQ(state.PlayerTable[slot].ballsOnBoard, c.ballsOnBoard[slot]) << "slot " << slot;
  }
  EXPECT_EQ(state.scanColumn, c.scanColumn);
  EXPECT_EQ(state.scanRow, c.scanRow);
  // A ball that stays must cost nothing: no tone, no time on the clock and no pixel.
  if (c.before == c.after) {
    EXPECT_TRUE(console.host.toneLog.empty()) << "no jingle";
    EXPECT_EQ(console.Seconds(), 0) << "no pause";
    EXPECT_TRUE(ScreenIsBlack()) << "nothing drawn";
    return;
  }
  // There is exactly one jingle, and it starts before the clock has moved.
  EXPECT_EQ(JingleStarts(), std::vector<double>{0});
  EXPECT_GE(console.Seconds(), 1.0) << "one second's pause after the animation";
  // The upper limit allows two steps of 1/18.2 s, about 1.11 s in all. The jingle's 0.48 s must
  // therefore run within the pause; played before it, the two would take about 1.48 s.
  EXPECT_LT(console.Seconds(), 1.0 + 2 / 18.2);
  EXPECT_TRUE(ScreenShowsOnlyTheBall(owner, c.toColumn, c.toRow));
}

// A cell is two characters: the side its ring opens to, then its ball, with g, b, m and r for
// slots 1 to 4 and a dot for none. The seven strings are rows A to G, each with ten columns. Here
// the ball in B2 opens up, and the ring above it opens down, so no neighbour faces back.
const BoardPicture UpRing = {
    "v. v. v. v. v. v. v. v. v. v.",  // A2 opens down onto it
    ">. ^g <. v. v. v. v. v. v. v.",  // its neighbours open towards it
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// B4 and B5 face each other, so the link is complete and only the player's own ball in B5 holds
// the one in B4 back.
const BoardPicture OwnBallBeyond = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. >g <g v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// B4 opens right onto an empty cell, but B5 opens up, so only half of the link is there.
const BoardPicture NeighbourOpensUp = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. >g ^. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// The balls in A1, A10 and G5 each open off the board, where there is no cell to look at. One
// picture serves three cases, which is why each of them counts one ball for slots 2, 3 and 4.
const BoardPicture AtTheEdges = {
    "<m v. v. v. v. v. v. v. v. >b",  // left edge, right edge
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. vr >. >. >. >. >.",  // bottom edge
};
// The plain move to the right, from B4 to B5. It is used with both scan kinds, as only a row scan
// steps on to the destination of such a move.
const BoardPicture RightPair = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. >g <. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// Only the ball has changed cells; both openings are as before. The capture case ends in this same
// picture, since the captured ball leaves no trace on the board.
const BoardPicture RightPairMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. >. <g v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// The same for a move down, from C3 to D3. Here it is the column scan that steps on with the ball,
// from row 3 to row 4, while a row scan stays at row 3.
const BoardPicture DownPair = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. vb v. v. v. v. v. v. v.", "v. v. ^. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
const BoardPicture DownPairMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. ^b v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// B6 opens left onto B5. A scan runs towards higher columns, so the destination is already behind
// it and the position need not change.
const BoardPicture LeftPair = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. >. <m v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
const BoardPicture LeftPairMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. >m <. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// As the move to the right, but with another player's ball in B5. Slot 1 gets 10 points and slot 2
// goes from one ball to none.
const BoardPicture Capture = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. >g <b v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. >. >. >. >.",
};
// The ball in F7 drops into the empty G7, which earns its owner, slot 4, 25 points though it is
// player 1's turn.
const BoardPicture IntoRowG = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. vr v. v. v.",
    ">. >. >. >. >. >. ^. >. >. >.",
};
const BoardPicture IntoRowGMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. >. >. >. >. ^r >. >. >.",
};
// G7 now holds a ball of slot 1, so the same move earns 10 for the capture and 25 for row G, 35 in
// all. The board afterwards is that of the move without a capture.
const BoardPicture CaptureIntoRowG = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. vr v. v. v.",
    ">. >. >. >. >. >. ^g >. >. >.",
};
// Two separate pairs for two cases: G2 moves right into the empty G3, and G9 moves left onto the
// ball in G8. Each case moves only the ball in its scan cell, so the other pair must stay as it
// is.
const BoardPicture AlongRowG = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >b <. >. >. >. >. >r <m >.",
};
// The ball was in row G already, and the move within the row earns the 25 points once more.
const BoardPicture AlongRowGRightMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >. <b >. >. >. >. >r <m >.",
};
// Slot 3 gets 10 + 25 = 35 points and slot 4 loses its only ball, so its count goes from 1 to 0.
const BoardPicture AlongRowGLeftMoved = {
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    "v. v. v. v. v. v. v. v. v. v.", "v. v. v. v. v. v. v. v. v. v.",
    ">. >b <. >. >. >. >. >m <. >.",
};

// Rows are 1 (A) to 7 (G); scan kind 2 is a row scan, 3 a column scan.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneMove,
    testing::Values(
        MoveCase{"StaysInARingOpeningUp", UpRing, 2, 2, 2, UpRing, {}, {0, 1, 0, 0, 0}, 2, 2, 2, 2},
        MoveCase{"StaysBeforeItsOwnBall",
                 OwnBallBeyond,
                 4,
                 2,
                 2,
                 OwnBallBeyond,
                 {},
                 {0, 2, 0, 0, 0},
                 4,
                 2,
                 4,
                 2},
        MoveCase{"StaysWhenTheNeighbourDoesNotFaceBack",
                 NeighbourOpensUp,
                 4,
                 2,
                 2,
                 NeighbourOpensUp,
                 {},
                 {0, 1, 0, 0, 0},
                 4,
                 2,
                 4,
                 2},
        MoveCase{
            "StaysAtTheLeftEdge", AtTheEdges, 1, 1, 2, AtTheEdges, {}, {0, 0, 1, 1, 1}, 1, 1, 1, 1},
        MoveCase{"StaysAtTheRightEdge",
                 AtTheEdges,
                 10,
                 1,
                 2,
                 AtTheEdges,
                 {},
                 {0, 0, 1, 1, 1},
                 10,
                 1,
                 10,
                 1},
        MoveCase{"StaysAtTheBottomEdge",
                 AtTheEdges,
                 5,
                 7,
                 3,
                 AtTheEdges,
                 {},
                 {0, 0, 1, 1, 1},
                 5,
                 7,
                 5,
                 7},
        MoveCase{"MovesRightAndARowScanSkipsTheDestination",
                 RightPair,
                 4,
                 2,
                 2,
                 RightPairMoved,
                 {},
                 {0, 1, 0, 0, 0},
                 5,
                 2,
                 5,
                 2},
        MoveCase{"MovesRightAndAColumnScanStaysPut",
                 RightPair,
                 4,
                 2,
                 3,
                 RightPairMoved,
                 {},
                 {0, 1, 0, 0, 0},
                 4,
                 2,
                 5,
                 2},
        MoveCase{"MovesDownAndAColumnScanSkipsTheDestination",
                 DownPair,
                 3,
                 3,
                 3,
                 DownPairMoved,
                 {},
                 {0, 0, 1, 0, 0},
                 3,
                 4,
                 3,
                 4},
        MoveCase{"MovesDownAndARowScanStaysPut",
                 DownPair,
                 3,
                 3,
                 2,
                 DownPairMoved,
                 {},
                 {0, 0, 1, 0, 0},
                 3,
                 3,
                 3,
                 4},
        MoveCase{"MovesLeftAndTheScanStaysPut",
                 LeftPair,
                 6,
                 2,
                 2,
                 LeftPairMoved,
                 {},
                 {0, 0, 0, 1, 0},
                 6,
                 2,
                 5,
                 2},
        MoveCase{"CapturesAnotherPlayersBall",
                 Capture,
                 4,
                 2,
                 2,
                 RightPairMoved,
                 {0, 10, 0, 0, 0},
                 {0, 1, 0, 0, 0},
                 5,
                 2,
                 5,
                 2},
        MoveCase{"EarnsRowGPointsMovingIntoRowG",
                 IntoRowG,
                 7,
                 6,
                 3,
                 IntoRowGMoved,
                 {0, 0, 0, 0, 25},
                 {0, 0, 0, 0, 1},
                 7,
                 7,
                 7,
                 7},
        MoveCase{"CapturesInRowGForBothPoints",
                 CaptureIntoRowG,
                 7,
                 6,
                 3,
                 IntoRowGMoved,
                 {0, 0, 0, 0, 35},
                 {0, 0, 0, 0, 1},
                 7,
                 7,
                 7,
                 7},
        MoveCase{"EarnsRowGPointsAgainAlongRowG",
                 AlongRowG,
                 2,
                 7,
                 2,
                 AlongRowGRightMoved,
                 {0, 0, 25, 0, 0},
                 {0, 0, 1, 1, 1},
                 3,
                 7,
                 3,
                 7},
        MoveCase{"CapturesLeftAlongRowG",
                 AlongRowG,
                 9,
                 7,
                 2,
                 AlongRowGLeftMoved,
                 {0, 0, 0, 35, 0},
                 {0, 0, 1, 1, 0},
                 9,
                 7,
                 8,
                 7}),
    NameOf);

// The scan cell is empty but linked to a cell with a ball. If the link alone decided, the empty
// cell would be moved over the ball in B4 and wipe it out.
TEST_F(BallBoard, AnEmptyCellMovesNothingIntoALinkedBall) {
  SetBoard(RightPair);
  state.scanColumn = 3;  // opening right into B4, which holds a ball
  state.scanRow = 2;
  // SetBoard left B3 opening down and B4 opening right, so both are turned here to face each
  // other.
  state.OpeningGrid(3, 2) = OpeningRight;
  state.OpeningGrid(4, 2) = OpeningLeft;
  MoveBall(state.scanColumn, state.scanRow, ScanAlongRow);
  EXPECT_EQ(state.BallGrid(4, 2), 1);
  EXPECT_EQ(state.PlayerTable[1].ballsOnBoard, 1);
  EXPECT_TRUE(console.host.toneLog.empty());
}

// A1 and A2 face each other, so once the ball is in A2 the way back to A1 is open. The scan has to
// go on at A3; a look at A2 would return the ball and play a second jingle.
TEST_F(BallBoard, ABallMovedRightIsNotMovedBackInTheSameRowScan) {
  SetBoard({
      ">g <. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      ">. >. >. >. >. >. >. >. >. >.",
  });
  ScanRow(1);
  EXPECT_EQ(Shown(BoardNow()), Shown(BoardPicture{
                                   ">. <g v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   ">. >. >. >. >. >. >. >. >. >.",
                               }));
  EXPECT_EQ(JingleStarts().size(), 1u);
}

// The ball goes from A3 to A2, a cell the scan has already left. A2 opens back towards A3, so a
// second look at it would move the ball again.
TEST_F(BallBoard, ABallMovingLeftInARowScanLandsInAPassedCellAndStaysThere) {
  SetBoard({
      "v. >. <g v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      ">. >. >. >. >. >. >. >. >. >.",
  });
  ScanRow(1);
  EXPECT_EQ(state.BallGrid(2, 1), 1);
  EXPECT_EQ(state.BallGrid(3, 1), 0);
  EXPECT_EQ(JingleStarts().size(), 1u);
}

// Three linked pairs stand side by side. After its move each ball opens left onto the cell it came
// from, so it is the skipping of destinations that keeps it there.
TEST_F(BallBoard, ARowScanMovesEveryBallOnceWithASecondForEach) {
  SetBoard({
      "v. v. v. v. v. v. v. v. v. v.",
      ">g <. >b <. >m <. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      ">. >. >. >. >. >. >. >. >. >.",
  });
  ScanRow(2);
  // The picture counts its rows from 0, so index 1 is row B, which ScanRow calls 2.
  EXPECT_EQ(BoardNow()[1], ">. <g >. <b >. <m v. v. v. v.");
  const std::vector<double> starts = JingleStarts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], 0);
  // The pause after one ball's move must be over before the next ball's jingle begins. The third
  // pause follows the last jingle and shows only in the total of 3 s.
  EXPECT_GE(starts[1] - starts[0], 1.0);
  EXPECT_GE(starts[2] - starts[1], 1.0);
  EXPECT_GE(console.Seconds(), 3.0);
  // No ball was captured and none moved in row G, so moving alone earns nothing.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(state.PlayerTable[slot].gameScore, 0);
}

// A3 drops into the empty B3, the scan goes on at C3, and that ball drops onto the one in D3. This
// gives two jingles, and 10 points to slot 2 for the capture.
TEST_F(BallBoard, AColumnScanMovesEachBallDownOnce) {
  SetBoard({
      "v. v. vg v. v. v. v. v. v. v.",
      "v. v. ^. v. v. v. v. v. v. v.",
      "v. v. vb v. v. v. v. v. v. v.",
      "v. v. ^r v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      "v. v. v. v. v. v. v. v. v. v.",
      ">. >. >. >. >. >. >. >. >. >.",
  });
  ScanColumn(3);
  EXPECT_EQ(Shown(BoardNow()), Shown(BoardPicture{
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. ^g v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. ^b v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   "v. v. v. v. v. v. v. v. v. v.",
                                   ">. >. >. >. >. >. >. >. >. >.",
                               }));
  EXPECT_EQ(state.PlayerTable[2].gameScore, 10);
  EXPECT_EQ(state.PlayerTable[4].ballsOnBoard, 0);
  EXPECT_EQ(JingleStarts().size(), 2u);
}

// On a drawn board: balls moved right, left and down end up exactly as balls placed in their
// destinations, so the animation's boxes touched no ring pixel.
TEST_F(BallBoard, MovingBallsLeavesTheRingsAsTheyWere) {
  // The board is drawn twice and compared pixel by pixel, so both drawings must have the same
  // rings. A ring is changed in the grid and on the screen together, as the scans go by the grid
  // and the comparison by the screen.
  const auto drawBoardWithPairs = [] {
    DrawBoard();
    const auto setRing = [](int column, int row, std::int16_t opening, std::int16_t colour = 11) {
      state.OpeningGrid(column, row) = opening;
      const CellPixels cell = CellGeometry(column, row);
      DrawRing(opening, colour, cell.centreX, cell.centreY);
    };
    // Row A the same both times, whatever the random numbers drew.
    for (int column = FirstColumn; column <= LastColumn; ++column) setRing(column, 1, 3, 9);
    // Three linked pairs, one for each direction a ball moves in here: B4 to B5, C7 down to D7,
    // and G3 left to G2.
    setRing(4, 2, OpeningRight);
    setRing(5, 2, OpeningLeft);
    setRing(7, 3, OpeningDown);
    setRing(7, 4, OpeningUp);
    setRing(2, 7, OpeningRight);
    setRing(3, 7, OpeningLeft);
  };
  state.soundSwitch = 0;
  drawBoardWithPairs();
  // For the reference only the images are placed, at the cells where the moves will end. The ball
  // grid is not touched, so the second part starts without balls in it.
  PlaceBallImage(5, 2, 1);
  PlaceBallImage(7, 4, 2);
  PlaceBallImage(2, 7, 3);
  const auto placed = Model().graphics.pixels;

  // The second board begins with the mode and the palette set as in SetUp, so that it is drawn
  // under the same conditions as the first.
  ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
  ASSERT_EQ(SetGamePalette(), Status::Ok);
  drawBoardWithPairs();
  // The scan finds a ball through the grid, and the animation starts from its image on the screen,
  // so both are set.
  const auto startBall = [](int column, int row, int slot) {
    state.BallGrid(column, row) = static_cast<std::int16_t>(slot);
    PlaceBallImage(column, row, slot);
  };
  startBall(4, 2, 1);
  startBall(7, 3, 2);
  startBall(3, 7, 3);
  // Each scan passes just one of the three balls, so each ball moves once and the order of the
  // scans does not matter.
  ScanRow(2);
  ScanColumn(7);
  ScanRow(7);
  // The cells are checked first, so that a ball that went astray can be told from a ring that was
  // damaged.
  EXPECT_EQ(state.BallGrid(5, 2), 1);
  EXPECT_EQ(state.BallGrid(7, 4), 2);
  EXPECT_EQ(state.BallGrid(2, 7), 3);
  // EXPECT_TRUE is used instead of EXPECT_EQ so that a failure does not print the pixels of two
  // screens.
  EXPECT_TRUE(Model().graphics.pixels == placed);
}

}  // namespace
}  // namespace pelloran
