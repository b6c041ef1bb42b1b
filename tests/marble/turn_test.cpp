// One turn: rows and columns rotated by key with their scans and colours, the last key waiting
// taken as the move, keys that are no move, ball starts with the column prompt, every refusal
// (both in one turn, a closed column at the prompt), and the computer's start.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/console.h"
#include "console/host/model.h"
#include "marble/board_drawing.h"
#include "marble/state.h"
#include "marble/turn.h"
#include "tests/marble/board_pictures.h"
#include "tests/marble/marble_fixture.h"

namespace pelloran {
namespace {

constexpr double WarbleClick_hz = 2700;

// Rows A-F opening down and row G right, as a game starts, with open columns 3 and 10 in row A.
const BoardPicture StartingBoard = {"v. v. ^. v. v. >. <. v. v. ^.",
                                    EmptyDownRow,
                                    EmptyDownRow,
                                    EmptyDownRow,
                                    EmptyDownRow,
                                    EmptyDownRow,
                                    ">. >. >. >. >. >. >. >. >. >."};

struct TurnTest : MarbleTest {
  void StartTurn(const std::string& keys, const BoardPicture& board = StartingBoard) {
    Start(keys);
    ASSERT_EQ(SetScreenMode(ScreenMode::Graphics), Status::Ok);
    SetGamePalette();
    BuildImages();
    state.PlayerTable[1] = {"Ann", 9, 0, 0, 0, 0};
    state.PlayerTable[4] = {"Pelloran", 12, 0, 0, 0, 0};
    state.computerSlot = 4;
    state.currentPlayer = 1;
    state.ballsToWin = 1;
    state.patienceLimit = 3;
    state.turnPrompt = TurnPrompt;
    SetBoard(board);
    seen.clear();
    console->host.atWait = [this] { seen.insert(Cells(25, 1, 80)); };
  }
  bool Seen(const std::string& text) const {
    for (const std::string& row : seen) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Which rings differ from the starting board: a picture row of '*' and '.' per row.
  std::string ChangedRings(const BoardPicture& before) const {
    const BoardPicture now = BoardNow();
    std::string changed;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 10; ++column) {
        changed += now[row][column * 3] != before[row][column * 3] ? '*' : '.';
      }
      changed += row < 6 ? " " : "";
    }
    return changed;
  }
  std::set<std::string> seen;  // row 25 at every host wait
};

TEST_F(TurnTest, TheHumansPromptShowsTheNameAndTheMoveIsNotEchoed) {
  StartTurn("b");
  PlayTurn();
  const std::string prompt =
      "    Ann, select:    <#> for column,   <A-G> for row,   or <S>tart Ball          ";
  EXPECT_EQ(Cells(25, 1, 80), prompt) << "the key is not echoed";
  EXPECT_EQ(AttributeAt(25, 5), "90");
}

TEST_F(TurnTest, KeysRotateTheirRowOrColumnAndNothingElse) {
  const struct {
    const char* keys;
    std::int16_t moveKey;
    const char* changed;  // rows A-G
  } cases[] = {
      {"c", 'C', ".......... .......... ********** .......... .......... .......... .........."},
      {"G", 'G', ".......... .......... .......... .......... .......... .......... **********"},
      {"5", '5', "....*..... ....*..... ....*..... ....*..... ....*..... ....*..... ....*....."},
      {"0", '0', ".........* .........* .........* .........* .........* .........* .........*"},
  };
  for (const auto& c : cases) {
    StartTurn(c.keys);
    state.ringColour = 14;
    PlayTurn();
    EXPECT_EQ(state.moveKey, c.moveKey) << c.keys;
    EXPECT_EQ(ChangedRings(StartingBoard), c.changed) << c.keys << Shown(BoardNow());
    EXPECT_EQ(state.ringColour, 15) << c.keys;
  }
}

// Every ring of the rotated row is drawn in the one new colour: the pixel on the side of each
// ring that no neighbour reaches and no gap opens.
TEST_F(TurnTest, ARotatedRowShowsOneNewColour) {
  StartTurn("d");
  state.ringColour = 15;
  PlayTurn();
  ASSERT_EQ(state.ringColour, 9);
  for (int column = 1; column <= 10; ++column) {
    const CellPixels cell = CellGeometry(column, 4);
    const bool gapLeft = state.OpeningGrid(column, 4) == OpeningLeft;
    const int x = gapLeft ? cell.centreX + 34 : cell.centreX - 34;
    EXPECT_EQ(Model().graphics.pixels[cell.centreY * GraphicsWidth + x], 9) << column;
  }
}

TEST_F(TurnTest, OnlyTheLastKeyWaitingIsTheMove) {
  StartTurn("");
  console->Type({"a", "e", "7"});
  PlayTurn();
  EXPECT_EQ(state.moveKey, '7');
  EXPECT_EQ(ChangedRings(StartingBoard),
            "......*... ......*... ......*... ......*... ......*... ......*... ......*...");
}

// Keys without a letter of their own are no move, even right after a move by letter.
TEST_F(TurnTest, KeysWithoutALetterAndUnknownLettersAreNoMove) {
  for (const std::string key : {"Enter", "Tab", "Up", "F1", "Backspace", "x", "Space", "Esc"}) {
    StartTurn(key);
    state.keyLetter = 'A';  // as an earlier "a" left it
    state.keyText = "A";
    PlayTurn();
    EXPECT_EQ(state.moveKey, 0) << key;
    EXPECT_EQ(BoardNow(), StartingBoard) << key;
    EXPECT_EQ(state.lastHumanKeyCode == 27, key == "Esc") << key;
  }
}

// Rotating row D scans row D, then row C; a linked ball in row B is not visited.
TEST_F(TurnTest, ARowRotationScansTheRowThenTheRowAbove) {
  const BoardPicture board = {EmptyDownRow,
                              "v. vg v. v. v. v. v. v. v. v.",  // B: linked to C below
                              "v. ^. v. v. vg v. v. v. v. v.",  // C: falls when E5 opens up
                              "v. v. v. v. <. v. v. v. v. v.",  // D
                              EmptyDownRow,
                              EmptyDownRow,
                              ">. >. >. >. >. >. >. >. >. >."};
  StartTurn("d", board);
  PlayTurn();
  EXPECT_EQ(state.BallGrid(2, 2), 1) << "row B is not scanned";
  const bool opensUp = state.OpeningGrid(5, 4) == OpeningUp;
  EXPECT_EQ(state.BallGrid(5, 4) == 1, opensUp) << Shown(BoardNow());
  EXPECT_EQ(state.BallGrid(5, 3) == 1, !opensUp);
}

TEST_F(TurnTest, AStartPlacesTheBallInTheColumnTypedIgnoringOtherKeys) {
  StartTurn("s x Esc Enter Right 0");
  PlayTurn();
  EXPECT_EQ(state.moveKey, 'S');
  EXPECT_EQ(state.BallGrid(10, 1), 1);
  EXPECT_EQ(state.PlayerTable[1].ballsOnBoard, 1);
  EXPECT_EQ(Cells(25, 10, 36), "Press column number to start ball: 0");
  EXPECT_EQ(AttributeAt(25, 10), "f0");
  EXPECT_TRUE(Model().cursor.visible);
  const CellPixels cell = CellGeometry(10, 1);
  EXPECT_EQ(Model().graphics.pixels[cell.centreY * GraphicsWidth + cell.centreX], 9)
      << "slot 1's ball shows in its colour";
}

TEST_F(TurnTest, AClosedColumnAtThePromptIsRefusedAndAskedAgain) {
  StartTurn("S 2 6 3");
  PlayTurn();
  EXPECT_TRUE(Seen("                        <  SORRY, COLUMN NOT OPEN!  >"));
  EXPECT_EQ(TonesAt(WarbleClick_hz), 0) << "the warble follows the sound switch (off)";
  EXPECT_EQ(state.BallGrid(3, 1), 1);
  EXPECT_EQ(state.BallGrid(2, 1), 0);
  EXPECT_EQ(state.BallGrid(6, 1), 0);
  EXPECT_EQ(state.moveKey, 'S');
  EXPECT_GT(console->Seconds(), 4.0) << "two seconds for each refusal";
}

TEST_F(TurnTest, RefusedStartsChangeNothingAndLeaveTheSamePlayerToChoose) {
  const BoardPicture noColumnOpen = {"v. v. >. v. v. >. <. v. v. <.",
                                     EmptyDownRow,
                                     EmptyDownRow,
                                     EmptyDownRow,
                                     EmptyDownRow,
                                     EmptyDownRow,
                                     ">. >. >. >. >. >. >. >. >. >."};
  const BoardPicture fourBalls = {"vg vg ^. v. v. >. <. v. v. ^.", EmptyDownRow, EmptyDownRow,
                                  "vg vg v. v. v. v. v. v. v. v.", EmptyDownRow, EmptyDownRow,
                                  ">. >. >. >. >. >. >. >. >. >."};
  const BoardPicture both = {"vg vg >. v. v. >. <. v. v. <.", EmptyDownRow, EmptyDownRow,
                             "vg vg v. v. v. v. v. v. v. v.", EmptyDownRow, EmptyDownRow,
                             ">. >. >. >. >. >. >. >. >. >."};
  const struct {
    const char* name;
    BoardPicture board;
    bool noColumns, noBalls;
  } cases[] = {{"no column open", noColumnOpen, true, false},
               {"four balls on the board", fourBalls, false, true},
               {"both", both, true, true}};
  for (const auto& c : cases) {
    StartTurn("s", c.board);
    state.soundSwitch = 2;
    state.startSearchColumn = 5;
    PlayTurn();
    EXPECT_EQ(state.moveKey, 0) << c.name;
    EXPECT_EQ(BoardNow(), c.board) << c.name;
    EXPECT_EQ(state.startSearchColumn, 0) << c.name;
    EXPECT_EQ(Seen("                   <  SORRY, THERE ARE NO COLUMNS OPEN!  >"), c.noColumns)
        << c.name;
    EXPECT_EQ(Seen("<  SORRY, NO MORE BALLS!  >"), c.noBalls) << c.name;
    EXPECT_EQ(TonesAt(WarbleClick_hz), (c.noColumns ? 1 : 0) + (c.noBalls ? 1 : 0)) << c.name;
  }
  EXPECT_TRUE(Seen("                   <  SO<  SORRY, NO MORE BALLS!  >PEN!  >"))
      << "the second message over the first";
}

TEST_F(TurnTest, TheComputerStartsInTheLeftmostOpenColumn) {
  StartTurn("");
  state.currentPlayer = 4;
  PlayTurn();
  EXPECT_TRUE(Seen("It's my turn! "));
  EXPECT_EQ(state.moveKey, 'S');
  EXPECT_EQ(state.BallGrid(3, 1), 4);
  EXPECT_EQ(state.PlayerTable[4].ballsOnBoard, 1);
  EXPECT_EQ(state.startSearchColumn, 4);
}

}  // namespace
}  // namespace pelloran
