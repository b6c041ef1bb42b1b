// Whole games of pelloran, run headless in-process through the program entry: the set-up
// questions, a game against the computer played to a win, the winner screen, the score box and
// PELLORAN.TOP, play again taken and declined, Esc in a game and at the balls question, against
// golden screens and pictures checked by hand.
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/files/file_faults.h"
#include "console/host/model.h"
#include "program/pelloran.h"
#include "tests/marble/golden_pictures.h"
#include "tests/support/program_runs.h"

namespace pelloran {

namespace {

// The golden screens of these runs live in tests/data/marble_screens.
constexpr const char* GoldenFolder = "marble_screens";

// One ball to win, sound off, Ann and the computer.
const std::string ToTheBoard = "1 n \"Ann\" Enter Enter y y";

// With this clock Ann's "G" at every turn sees the computer win on her 42nd turn.
std::string AnnsTurns(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += " G";
  return keys;
}
const std::string ToTheWin = ToTheBoard + AnnsTurns(42);

struct StageCase {
  const char* name;  // of the golden screen
  std::string keys;  // the run stops where the next key would be read
};

// Names the case in test output.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class GameStages : public ::testing::TestWithParam<StageCase> {};

TEST_P(GameStages, EachScreenMatchesItsGolden) {
  const StageCase& c = GetParam();
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(PelloranProgram, folder, c.keys);
  EXPECT_EQ(run.status, 3) << run.errors;  // waiting for a key the script no longer holds
  ExpectGoldenScreen(GoldenFolder, c.name, run.screen);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    SetUp, GameStages,
    ::testing::Values(StageCase{"balls_question", ""},
                      StageCase{"sound_question", "x 0 5 9 Enter 1"}, StageCase{"names", "1 n"},
                      StageCase{"second_name", "1 n \"Annabel-Louise-Smith\" Enter"},
                      StageCase{"may_i_play_too", "1 n \"Ann\" Enter Enter"},
                      StageCase{"names_right", "1 n \"Ann\" Enter Enter y"},
                      StageCase{"whoops", "1 n Enter Enter n"},
                      StageCase{"four_names",
                                "2 y \"Ann\" Enter \"Bob\" Enter \"Cat\" Enter \"Dan\" Enter"},
                      StageCase{"names_again", "1 n \"Ann\" Enter Enter y n"},
                      StageCase{"names_again_four",
                                "1 n \"Ann\" Enter Enter y n \"Bob\" Enter \"Cat\" Enter "
                                "\"Dan\" Enter \"Eve\" Enter"},
                      StageCase{"play_again_after_esc_at_balls", "Esc"},
                      StageCase{"balls_question_again", "Esc y"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Game, GameStages,
    ::testing::Values(StageCase{"first_turn", ToTheBoard}, StageCase{"winner", ToTheWin},
                      StageCase{"score_box", ToTheWin + " x"},
                      StageCase{"escape", ToTheBoard + " Esc"},
                      StageCase{"score_box_after_escape", ToTheBoard + " Esc x"}),
    [](const auto& info) { return std::string(info.param.name); });

// After Esc the score box is on the text screen with the game's palette, exactly as after a win:
// the same mode, the same colours for the same attributes.
TEST(Game, TheScoreBoxAfterEscIsOnTheTextScreenAsAfterAWin) {
  const auto folder = FreshGameFolder();
  const GameRun won = RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x");
  EXPECT_EQ(won.status, 3) << won.errors;
  const auto palette = Model().graphics.palette;
  ASSERT_EQ(Model().mode, ScreenMode::Text);
  std::filesystem::remove_all(folder / "scores");
  std::filesystem::create_directories(folder / "scores");
  const GameRun escaped = RunHeadlessGame(PelloranProgram, folder, ToTheBoard + " Esc x");
  EXPECT_EQ(escaped.status, 3) << escaped.errors;
  EXPECT_EQ(Model().mode, ScreenMode::Text);
  EXPECT_EQ(Model().text.columns, 80);
  EXPECT_EQ(Model().graphics.palette, palette);
  std::filesystem::remove_all(folder);
}

TEST(Game, TheBoardAtTheFirstTurnMatchesItsPicture) {
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(PelloranProgram, folder, ToTheBoard);
  EXPECT_EQ(run.status, 3) << run.errors;
  ExpectGoldenPicture("game_first_turn");
  std::filesystem::remove_all(folder);
}

TEST(Game, TheBoardInMidGameMatchesItsPicture) {
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(PelloranProgram, folder, ToTheBoard + AnnsTurns(30));
  EXPECT_EQ(run.status, 3) << run.errors;
  ExpectGoldenPicture("game_turn_30");
  std::filesystem::remove_all(folder);
}

// The computer's win is stored as the first entry of a new file; the next game is ended by Esc
// and leaves the file alone; then the program ends on an 80-column text screen.
TEST(Game, AWinIsSavedPlayAgainIsTakenOnceAndDeclinedOnce) {
  const auto folder = FreshGameFolder();
  const GameRun run =
      RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x y" + " G G G Esc x n");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::string expected = "\"Pelloran\",60,1,\"01JAN00\"\r\n";
  for (int k = 0; k < 9; ++k) expected += "\"\",0,0,\"\"\r\n";
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "PELLORAN.TOP"), expected);
  ExpectGoldenScreen(GoldenFolder, "exit", run.screen);
  EXPECT_EQ(Model().mode, ScreenMode::Text);
  EXPECT_EQ(Model().text.columns, 80);
  std::filesystem::remove_all(folder);
}

TEST(Game, AGameEndedByEscIsNotSaved) {
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(PelloranProgram, folder, ToTheBoard + " Esc x n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder / "scores" / "PELLORAN.TOP"));
  std::filesystem::remove_all(folder);
}

// A second game on the same settings: the totals on the winner screen add up, and a win equal
// to the best score of the run is saved below the first one.
TEST(Game, TotalsAddUpOverGamesAndAnEqualWinIsSavedBelowTheFirst) {
  const auto folder = FreshGameFolder();
  const GameRun run =
      RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x y" + AnnsTurns(85) + " x n");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::string expected = "\"Pelloran\",60,1,\"01JAN00\"\r\n\"Pelloran\",60,1,\"01JAN00\"\r\n";
  for (int k = 0; k < 8; ++k) expected += "\"\",0,0,\"\"\r\n";
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "PELLORAN.TOP"), expected);
  const GameRun atWinner =
      RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x y" + AnnsTurns(85));
  ExpectGoldenScreen(GoldenFolder, "second_winner", atWinner.screen);
  std::filesystem::remove_all(folder);
}

// A game after one ended by Esc (which leaves moveKey 0) still passes the first turn on from the
// drawn slot: an empty slot never plays. Over eight clocks the draw lands on the empty slots 2
// and 3 too; each run must stop at Ann's own prompt.
TEST(Game, TheFirstTurnAfterAnEscapedGameGoesToANamedSlot) {
  for (int second = 0; second < 8; ++second) {
    const auto folder = FreshGameFolder();
    const std::string start = "2000-01-01 12:00:0" + std::to_string(second);
    const GameRun run = RunHeadlessGame(PelloranProgram, folder, ToTheBoard + " Esc x y", start);
    EXPECT_EQ(run.status, 3) << run.errors;
    const std::string prompt = "    Ann, select:";
    EXPECT_EQ(run.screen.substr(run.screen.find("\n\n") - 80, prompt.size()), prompt) << start;
    std::filesystem::remove_all(folder);
  }
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

struct KeptCase {
  const char* name;
  FileCall call;  // the step the system refuses; for a link case, none is injected
  int error;      // 0: PELLORAN.TOP is a link to a file outside the score folder
  const char* said;
};

// Names the case in test output.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptScoreFile : public ::testing::TestWithParam<KeptCase> {
 protected:
  void TearDown() override { ClearFileFailures(); }
};

// A score box the game could not read (no permission, an I/O error, a link it will not follow)
// is kept for the run: two wins that would each earn a place leave it as it was, and the program
// says so once, at its end.
TEST_P(KeptScoreFile, IsNeverReplacedAndSaidOnce) {
  const KeptCase& c = GetParam();
  const auto folder = FreshGameFolder();
  std::string old;
  for (int k = 0; k < 10; ++k) old += "\"Old\",5,1,\"31DEC99\"\r\n";
  const auto file = folder / "scores" / "PELLORAN.TOP";
  if (c.error == 0) {
    WriteWholeFile(folder / "decoy", old);
    std::filesystem::create_symlink("../decoy", file);
  } else {
    WriteWholeFile(file, old);
    InjectFileFailure(c.call, c.error);
  }
  const GameRun run =
      RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x y" + AnnsTurns(85) + " x n");
  ClearFileFailures();
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadWholeFile(c.error == 0 ? folder / "decoy" : file), old);
  EXPECT_EQ(Occurrences(run.errors, std::string("pelloran: PELLORAN.TOP could not be read (") +
                                        c.said + "), so it was left as it is"),
            1)
      << run.errors;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, KeptScoreFile,
    ::testing::Values(KeptCase{"NoPermission", FileCall::OpenForReading, EACCES,
                               "Permission denied"},
                      KeptCase{"IOErrorOpening", FileCall::OpenForReading, EIO, "Device I/O error"},
                      KeptCase{"IOErrorReading", FileCall::Read, EIO, "Disk media error"},
                      KeptCase{"LinkOutOfTheFolder", FileCall::OpenForReading, 0,
                               "a symbolic link to a file outside its folder, not followed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole program twice in one process with the same keys: start-up resets every value.
TEST(Game, RunsTwiceInOneProcessWithIdenticalResults) {
  GameRun runs[2];
  std::string files[2];
  for (int k = 0; k < 2; ++k) {
    const auto folder = FreshGameFolder();
    runs[k] = RunHeadlessGame(PelloranProgram, folder, ToTheWin + " x n", "2000-01-01 12:00:00");
    files[k] = ReadWholeFile(folder / "scores" / "PELLORAN.TOP");
    std::filesystem::remove_all(folder);
  }
  EXPECT_EQ(runs[0].status, 0) << runs[0].errors;
  EXPECT_EQ(runs[1].screen, runs[0].screen);
  EXPECT_EQ(runs[1].tones, runs[0].tones);
  EXPECT_FALSE(files[0].empty());
  EXPECT_EQ(files[1], files[0]);
}

}  // namespace
}  // namespace pelloran
