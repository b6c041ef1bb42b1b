// Whole games of gorvane, run headless in-process through the program entry: the introduction,
// a round, the end screens and the exits, against golden screens checked by hand.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/files/file_faults.h"
#include "program/gorvane.h"
#include "tests/support/program_runs.h"

namespace gorvane {

namespace {

// The golden screens of these runs live in tests/data/arena_screens.
constexpr const char* GoldenFolder = "arena_screens";

// Sound off, the rules read page by page, then a round that runs without keys: with this clock
// the player runs out of energy between 60 s and 120 s into the round, so the answer after a
// pause of 300 s reaches the question to compete again.
constexpr const char* ToTheRound = "n y a a a a y";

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
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, c.keys);
  EXPECT_EQ(run.status, 3) << run.errors;  // waiting for a key the script no longer holds
  ExpectGoldenScreen(GoldenFolder, c.name, run.screen);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Introduction, GameStages,
    ::testing::Values(StageCase{"sound_question", ""}, StageCase{"rules_question", "n"},
                      StageCase{"rules_page_1", "n y"}, StageCase{"rules_speed_keys", "n y a"},
                      StageCase{"rules_page_2", "n y a a"}, StageCase{"rules_page_3", "n y a a a"},
                      StageCase{"are_you_ready", "n y a a a a"},
                      StageCase{"end_of_round", ToTheRound},
                      StageCase{"end_of_second_round", std::string(ToTheRound) + " wait:300 y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Game, CompeteAgainNoEndsTheProgramAtEightyColumns) {
  const auto folder = FreshGameFolder();
  const GameRun run =
      RunHeadlessGame(GorvaneProgram, folder, std::string(ToTheRound) + " wait:300 n");
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectGoldenScreen(GoldenFolder, "exit", run.screen);
  std::filesystem::remove_all(folder);
}

// The whole game from the title to the exit, sound on, twice in one process: the second run
// starts where the first left every program-wide value, so identical results show that start-up
// resets all of them. With this clock the round ends with a score worth storing.
TEST(Game, RunsTwiceInOneProcessWithIdenticalResults) {
  const std::string keys = "y y a a a a y wait:300 n";
  GameRun runs[2];
  std::string topScores[2];
  for (int k = 0; k < 2; ++k) {
    const auto folder = FreshGameFolder();
    runs[k] = RunHeadlessGame(GorvaneProgram, folder, keys, "2000-01-01 12:00:05");
    topScores[k] = ReadWholeFile(folder / "scores" / "GORVANE.TOP");
    std::filesystem::remove_all(folder);
  }
  EXPECT_EQ(runs[0].status, 0) << runs[0].errors;
  EXPECT_EQ(runs[1].status, 0) << runs[1].errors;
  EXPECT_FALSE(runs[0].tones.empty());
  EXPECT_FALSE(topScores[0].empty()) << "the round's score is stored";
  EXPECT_EQ(runs[1].screen, runs[0].screen);
  EXPECT_EQ(runs[1].tones, runs[0].tones);
  EXPECT_EQ(topScores[1], topScores[0]);
}

struct EarlyExitCase {
  const char* name;
  const char* keys;
};

// Names the case in test output.
void PrintTo(const EarlyExitCase& c, std::ostream* os) { *os << c.name; }

class EarlyExit : public ::testing::TestWithParam<EarlyExitCase> {};

// Leaving before the first round: the program ends by itself (status 0) before a round set-up
// could have run (14.5 s of placements after the ~9 s of title and round-start screen), and no
// score file is written.
TEST_P(EarlyExit, EndsWithoutAnArena) {
  const EarlyExitCase& c = GetParam();
  const auto folder = FreshGameFolder();
  const GameRun run =
      RunHeadlessGame(GorvaneProgram, folder, c.keys, "2000-01-01 12:00:00", "--max-seconds 15");
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectGoldenScreen(GoldenFolder, "exit", run.screen);
  EXPECT_FALSE(std::filesystem::exists(folder / "scores" / "GORVANE.TOP"));
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlyExit,
                         ::testing::Values(EarlyExitCase{"EscAtSound", "Esc"},
                                           EarlyExitCase{"NAtReady", "n n n"},
                                           EarlyExitCase{"EscAtReady", "n n Esc"},
                                           EarlyExitCase{"EscAtReadyAfterRules", "n y x Esc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc at the sound question still switches the sound on and warbles before leaving.
TEST(Game, EscAtTheSoundQuestionWarblesBeforeLeaving) {
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, "Esc");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.tones.find("\t2700\t"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// With the sound switched off at the question, only the title's spark ticks were heard: 3930
// sparks, every eleventh ticking, all before the question (the title lasts about 7 s).
TEST(Game, SoundOffSilencesEverythingAfterTheTitle) {
  const auto folder = FreshGameFolder();
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  std::istringstream log(run.tones);
  std::string line;
  std::getline(log, line);  // the column names
  int tones = 0;
  double lastStart = 0;
  while (std::getline(log, line)) {
    ++tones;
    lastStart = std::stod(line.substr(0, line.find('\t')));
  }
  EXPECT_EQ(tones, 357);
  EXPECT_LT(lastStart, 7.5);
  std::filesystem::remove_all(folder);
}

const std::string FirstRecord = "01-01-2000, 12:02:09, 250 \r\n";

// The first round scored above 0 creates the file; a later run reads it back and, scoring the
// same, leaves it untouched (its date would be the 2nd of January otherwise).
TEST(Game, NewTopScoreIsWrittenAndAnEqualScoreLeavesIt) {
  const auto folder = FreshGameFolder();
  const std::string keys = std::string(ToTheRound) + " wait:300 n";
  ASSERT_EQ(RunHeadlessGame(GorvaneProgram, folder, keys).status, 0);
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), FirstRecord);
  const GameRun again =
      RunHeadlessGame(GorvaneProgram, folder, std::string(ToTheRound), "2000-01-02 12:00:00");
  EXPECT_EQ(again.status, 3);
  EXPECT_NE(again.screen.find("[ Top Score:    250 ]"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), FirstRecord);
  std::filesystem::remove_all(folder);
}

struct RecordCase {
  const char* name;
  const char* stored;  // the score in the file before the run
  const char* shown;   // the top-score line of the round end
  bool rewritten;      // by the round's 250
};

// Names the case in test output.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class StoredRecord : public ::testing::TestWithParam<RecordCase> {};

// The stored fraction is read back: 249.6 shows as 250 and is beaten by 250; 250.4 also shows
// as 250 but is not. A stored number no round reaches is still the record.
TEST_P(StoredRecord, FractionIsReadBackAndOnlyAHigherScoreReplacesIt) {
  const RecordCase& c = GetParam();
  const auto folder = FreshGameFolder();
  const std::string old = std::string("12-31-1999, 23:59:59, ") + c.stored + " \r\n";
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", old);
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.screen.find(std::string("[ Top Score: ") + c.shown + " ]"), std::string::npos)
      << run.screen;
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), c.rewritten ? FirstRecord : old);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Records, StoredRecord,
                         ::testing::Values(RecordCase{"Below", "249.6", "   250", true},
                                           RecordCase{"Above", "250.4", "   250", false},
                                           RecordCase{"Equal", "250", "   250", false},
                                           RecordCase{"Much lower", "12.25", "    12", true},
                                           RecordCase{"Beyond the field", "150000", "%150,000",
                                                      false},
                                           RecordCase{"Negative", "-50", "   -50", true}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

struct DamagedCase {
  const char* name;
  std::string bytes;
};

// Names the case in test output.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecord : public ::testing::TestWithParam<DamagedCase> {};

// A damaged file neither crashes nor hangs the start: the round end shows no record, and the
// round's score replaces the damage without a word (only a file the system refuses is kept).
TEST_P(DamagedRecord, CountsAsNoRecord) {
  const DamagedCase& c = GetParam();
  const auto folder = FreshGameFolder();
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", c.bytes);
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.screen.find("[ Top Score:      0 ]"), std::string::npos) << run.screen;
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), FirstRecord);
  EXPECT_EQ(run.errors.find("could not be read"), std::string::npos) << run.errors;
  std::filesystem::remove_all(folder);
}

std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 65536; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecord,
    ::testing::Values(DamagedCase{"Binary", Binary()},
                      DamagedCase{"HugeLine", std::string(8 << 20, '7')},
                      DamagedCase{"NotANumber", "01-01-2000, 12:00:14, many \r\n"},
                      DamagedCase{"DateOnly", "01-01-2000\r\n"}, DamagedCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder in place of the file: the start reads no record and goes on; the store at the round
// end cannot replace it, which stops the program naming the error.
TEST(Game, FolderInPlaceOfTheFileStopsTheStoreNamingTheError) {
  const auto folder = FreshGameFolder();
  std::filesystem::create_directories(folder / "scores" / "GORVANE.TOP" / "inside");
  const GameRun start = RunHeadlessGame(GorvaneProgram, folder, "n n n");
  EXPECT_EQ(start.status, 0) << start.errors;
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("GORVANE.TOP"), std::string::npos) << run.errors;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "scores" / "GORVANE.TOP"));
  std::filesystem::remove_all(folder);
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

const std::string OldRecord = "12-31-1999, 23:59:59, 900 \r\n";

struct UnreadableCase {
  const char* name;
  FileCall call;  // the step the system refuses
  int error;
  const char* said;  // the error named in the note
};

// Names the case in test output.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableRecord : public ::testing::TestWithParam<UnreadableCase> {
 protected:
  void TearDown() override { ClearFileFailures(); }
};

// A record the system will not let the game read (no permission, an I/O error) is no record for
// this run, but the file is kept: the round's 250 does not replace a 900 it could not see, and
// the program says so once, at its end.
TEST_P(UnreadableRecord, IsKeptAndSaidOnce) {
  const UnreadableCase& c = GetParam();
  const auto folder = FreshGameFolder();
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", OldRecord);
  InjectFileFailure(c.call, c.error);
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  ClearFileFailures();
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), OldRecord);
  EXPECT_NE(run.screen.find("[ Top Score:      0 ]"), std::string::npos) << run.screen;
  EXPECT_EQ(Occurrences(run.errors, std::string("gorvane: GORVANE.TOP could not be read (") +
                                        c.said + "), so it was left as it is"),
            1)
      << run.errors;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UnreadableRecord,
    ::testing::Values(
        UnreadableCase{"NoPermission", FileCall::OpenForReading, EACCES, "Permission denied"},
        UnreadableCase{"IOErrorOpening", FileCall::OpenForReading, EIO, "Device I/O error"},
        UnreadableCase{"IOErrorReading", FileCall::Read, EIO, "Disk media error"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same with a real permission: a write-only file of the player's own, read by an ordinary
// user (the test drops root's rights in a child process; root reads every file).
TEST(UnreadableRecordFile, AWriteOnlyFileIsKept) {
  const auto folder = FreshGameFolder();
  const auto record = folder / "scores" / "GORVANE.TOP";
  WriteWholeFile(record, OldRecord);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(record.c_str(), 65534, 65534), 0);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    std::filesystem::permissions(folder / "scores", std::filesystem::perms::all);
  }
  ASSERT_EQ(::chmod(record.c_str(), 0200), 0);
  WriteWholeFile(folder / "keys", std::string(ToTheRound) + " wait:300 n");
  std::vector<std::string> words = {"gorvane", "--headless",
                                    "--keys",  (folder / "keys").string(),
                                    "--dir",   (folder / "scores").string()};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  EXPECT_EXIT(
      {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(9);
        std::_Exit(RunProgram(static_cast<int>(words.size()), argv.data(), GorvaneProgram));
      },
      ::testing::ExitedWithCode(0), "GORVANE.TOP could not be read \\(Permission denied\\)");
  ASSERT_EQ(::chmod(record.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(record), OldRecord);
  std::filesystem::remove_all(folder);
}

struct LinkedCase {
  const char* name;
  const char* aim;    // what the link GORVANE.TOP names
  bool anotherUsers;  // the link is given to another user (only root can)
  bool followed;      // read and saved through
  const char* shown;  // the record on the round-end screen
  const char* said;   // the reason in the note at the end, for a link not followed
};

// Names the case in test output.
void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class LinkedRecord : public ::testing::TestWithParam<LinkedCase> {};

// GORVANE.TOP as a symbolic link, the record behind it 100 and the round's score 250: a link of
// the player's own to a file of theirs in the score folder is read and saved through; any other
// is neither read nor written, the file it names stays as it was, and the program says why once.
TEST_P(LinkedRecord, IsFollowedOnlyWhenItIsThePlayersOwnInsideTheFolder) {
  const LinkedCase& c = GetParam();
  if (c.anotherUsers && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  const auto folder = FreshGameFolder();
  const std::string record = "12-31-1999, 23:59:59, 100 \r\n";
  WriteWholeFile(folder / "decoy", record);
  WriteWholeFile(folder / "scores" / "REAL.TOP", record);
  const auto link = folder / "scores" / "GORVANE.TOP";
  std::filesystem::create_symlink(c.aim, link);
  if (c.anotherUsers) {
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  }
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, ToTheRound);
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.screen.find(std::string("[ Top Score: ") + c.shown + " ]"), std::string::npos)
      << run.screen;
  EXPECT_EQ(std::filesystem::read_symlink(link), c.aim);
  EXPECT_EQ(ReadWholeFile(folder / "decoy"), record);
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "REAL.TOP"), c.followed ? FirstRecord : record);
  if (c.followed) {
    EXPECT_EQ(run.errors.find("could not be read"), std::string::npos) << run.errors;
  } else {
    EXPECT_EQ(Occurrences(run.errors, std::string("gorvane: GORVANE.TOP could not be read (") +
                                          c.said + "), so it was left as it is"),
              1)
        << run.errors;
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedRecord,
    ::testing::Values(LinkedCase{"OwnToAnOwnFileInTheFolder", "REAL.TOP", false, true, "   100",
                                 ""},
                      LinkedCase{"OutOfTheFolder", "../decoy", false, false, "     0",
                                 "a symbolic link to a file outside its folder, not followed"},
                      LinkedCase{"AnotherUsers", "../decoy", true, false, "     0",
                                 "a symbolic link of another user, not followed"},
                      LinkedCase{"AnotherUsersToAFileInTheFolder", "REAL.TOP", true, false,
                                 "     0", "a symbolic link of another user, not followed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace gorvane
