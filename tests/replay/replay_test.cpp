// Recordings and replays through the programs' entry: the recorded whole games replay screen for
// screen to their final screens, a key moved by a tick is named at the tick where the screen
// first differs, a fresh recording replays to its end, the score file travels in the recording,
// and recordings that cannot be replayed are refused.
//
// tests/data/replays/*.rec were recorded headless (2000-01-01 12:00:00, no score file):
//   gorvane --headless --keys K --record gorvane_game.rec
//     K = n y a a a a y Right Right Down wait:1 b wait:2 Up wait:1 t wait:3 Left wait:2 g
//         wait:300
//   pelloran --headless --keys K --record pelloran_game.rec
//     K = 1 n "Ann" Enter Enter y y, then G 42 times, then x
// Both end at the game's last question, where the key script ran out.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program/gorvane.h"
#include "program/pelloran.h"
#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

fs::path Recorded(const std::string& name) {
  return fs::path(TEST_DATA_DIR) / "replays" / (name + ".rec");
}

// Runs a replay headless and keeps its final screen.
GameRun Replay(const ProgramInfo& program, const fs::path& folder, const fs::path& recording) {
  GameRun run = RunProgramWith(program, {"--headless", "--replay", recording.string(), "--screen",
                                         (folder / "screen").string()});
  run.screen = ReadWholeFile(folder / "screen");
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct RecordedGame {
  const char* name;
  const ProgramInfo* program;
  const char* goldenFolder;  // the final screen, checked by hand
  const char* goldenName;
};

void PrintTo(const RecordedGame& game, std::ostream* os) { *os << game.name; }

class RecordedGames : public ::testing::TestWithParam<RecordedGame> {};

TEST_P(RecordedGames, ReplayScreenForScreenToTheirFinalScreen) {
  const RecordedGame& game = GetParam();
  const auto folder = FreshGameFolder();
  const GameRun run = Replay(*game.program, folder, Recorded(game.name));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("the same screens as the recording, to its end at tick"),
            std::string::npos)
      << run.errors;
  ExpectGoldenScreen(game.goldenFolder, game.goldenName, run.screen);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Games, RecordedGames,
    ::testing::Values(
        RecordedGame{"gorvane_game", &GorvaneProgram, "replays", "gorvane_game"},
        // The same keys headless without a recording end on this screen, checked by hand.
        RecordedGame{"pelloran_game", &PelloranProgram, "marble_screens", "score_box"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MovedKey {
  const char* name;  // of the recording
  const ProgramInfo* program;
  const char* key;  // in the recording's hex
  int occurrence;   // which of its presses, from 1
  int by_ticks;
};

void PrintTo(const MovedKey& moved, std::ostream* os) {
  *os << moved.name << " " << moved.key << " #" << moved.occurrence << " by " << moved.by_ticks;
}

class MovedKeys : public ::testing::TestWithParam<MovedKey> {};

// A key moved later shows first at its own tick, where the screen no longer answers it; a key
// moved earlier shows at the tick it was moved to. (In the arena a key moved a tick earlier can
// make no difference: it is taken at the next tick that reads the keyboard, as before.)
TEST_P(MovedKeys, AreReportedAtTheFirstTickThatDiffers) {
  const MovedKey& moved = GetParam();
  std::vector<std::string> lines = Lines(ReadWholeFile(Recorded(moved.name)));
  long tick = -1;
  int seen = 0;
  for (std::string& line : lines) {
    std::istringstream in(line);
    long lineTick = 0;
    std::string kind;
    std::string text;
    if (in >> lineTick >> kind >> text && kind == "key" && text == moved.key &&
        ++seen == moved.occurrence) {
      tick = lineTick;
      line = std::to_string(lineTick + moved.by_ticks) + " key " + text;
      break;
    }
  }
  ASSERT_GE(tick, 0) << "no such key in the recording";
  const auto folder = FreshGameFolder();
  WriteWholeFile(folder / "moved.rec", Joined(lines));
  const GameRun run = Replay(*moved.program, folder, folder / "moved.rec");
  EXPECT_EQ(run.status, 4) << run.errors;
  const long expected = std::min(tick, tick + moved.by_ticks);
  EXPECT_NE(run.errors.find("replay of moved.rec drifted: the screen first differs from the "
                            "recording at tick " +
                            std::to_string(expected) + " "),
            std::string::npos)
      << run.errors;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Games, MovedKeys,
    ::testing::Values(MovedKey{"gorvane_game", &GorvaneProgram, "62", 1, 1},     // b, a barb
                      MovedKey{"gorvane_game", &GorvaneProgram, "79", 1, -1},    // y to the rules
                      MovedKey{"gorvane_game", &GorvaneProgram, "61", 2, 1},     // a rules page
                      MovedKey{"gorvane_game", &GorvaneProgram, "004b", 1, 1},   // Left
                      MovedKey{"pelloran_game", &PelloranProgram, "47", 20, 1},  // G
                      MovedKey{"pelloran_game", &PelloranProgram, "47", 1, -1}),
    [](const auto& info) {
      return std::string(info.param.name) + "_" + info.param.key + "_" +
             std::to_string(info.param.occurrence) +
             (info.param.by_ticks > 0 ? "_later" : "_earlier");
    });

// A run recorded to its own end, with a top score in its score folder: the replay starts from
// the recorded file in a folder of its own, ends where the game did, and leaves the player's
// files alone.
TEST(Recording, ARunRecordedToItsEndReplaysWithItsScoreFile) {
  const auto folder = FreshGameFolder();
  const std::string top = "12-24-1999, 10:00:00, 5000\r\n";
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", top);
  const GameRun recorded =
      RunHeadlessGame(GorvaneProgram, folder, "n y a a a a y Down wait:2 Right wait:300 n",
                      "2026-12-24 23:59:50", "--record " + (folder / "run.rec").string());
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  const std::string recording = ReadWholeFile(folder / "run.rec");
  EXPECT_NE(recording.find("start 2026-12-24 23:59:50.000000\n"), std::string::npos);
  EXPECT_NE(recording.find("file GORVANE.TOP 31322d32342d313939392c2031303a30303a30302c2035303030"
                           "0d0a\n"),
            std::string::npos)
      << "the score file as it was before the game";

  const GameRun replayed = Replay(GorvaneProgram, folder, folder / "run.rec");
  EXPECT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_NE(replayed.errors.find("gorvane: replay of run.rec: the same game, screen for screen, to "
                                 "its end at tick"),
            std::string::npos)
      << replayed.errors;
  EXPECT_EQ(replayed.screen, recorded.screen);
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), top) << "no new top score";

  // Without the file the title's top score differs at once.
  std::string without = recording;
  const auto line = without.find("file GORVANE.TOP ");
  without.replace(line, without.find('\n', line) - line, "file GORVANE.TOP none");
  WriteWholeFile(folder / "without.rec", without);
  const GameRun drifted = Replay(GorvaneProgram, folder, folder / "without.rec");
  EXPECT_EQ(drifted.status, 4) << drifted.errors;
  fs::remove_all(folder);
}

// A recording cut short of its end (the game still ran when the file stopped) replays to its
// last line; one whose game ends sooner than recorded is a drift.
TEST(Recording, EndsAreHeldAgainstTheRecording) {
  const auto folder = FreshGameFolder();
  std::vector<std::string> lines = Lines(ReadWholeFile(Recorded("pelloran_game")));
  lines.pop_back();  // the end line
  WriteWholeFile(folder / "cut.rec", Joined(lines));
  GameRun run = Replay(PelloranProgram, folder, folder / "cut.rec");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("without an end line"), std::string::npos) << run.errors;

  const GameRun recorded = RunHeadlessGame(GorvaneProgram, folder, "Esc", "2000-01-01 12:00:00",
                                           "--record " + (folder / "esc.rec").string());
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  lines = Lines(ReadWholeFile(folder / "esc.rec"));
  std::istringstream end(lines.back());
  long tick = 0;
  end >> tick;
  lines.back() = std::to_string(tick + 40) + " end 0 stopped";
  WriteWholeFile(folder / "longer.rec", Joined(lines));
  run = Replay(GorvaneProgram, folder, folder / "longer.rec");
  EXPECT_EQ(run.status, 4) << run.errors;
  EXPECT_NE(run.errors.find("the replayed game ended by itself at tick " + std::to_string(tick)),
            std::string::npos)
      << run.errors;
  fs::remove_all(folder);
}

// A game that ended by itself is held against the recording's end line: its tick, its waits in
// that tick and its final screen. Each case changes one of them in a fresh recording of a game
// left by Esc at the sound question.
TEST(Recording, ADriftAtTheVeryEndIsNamed) {
  const auto folder = FreshGameFolder();
  const GameRun recorded = RunHeadlessGame(GorvaneProgram, folder, "Esc", "2000-01-01 12:00:00",
                                           "--record " + (folder / "esc.rec").string());
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  std::vector<std::string> lines = Lines(ReadWholeFile(folder / "esc.rec"));
  std::istringstream endLine(lines.back());
  long tick = 0;
  int waits = 0;
  std::string word, finished, checksum;
  ASSERT_TRUE(endLine >> tick >> word >> waits >> finished >> checksum && finished == "finished")
      << lines.back();
  const std::string T = std::to_string(tick);
  const std::string otherChecksum =
      checksum.front() == '0' ? "1" + checksum.substr(1) : "0" + checksum.substr(1);
  struct Case {
    const char* name;
    std::string end;
    std::string said;
  };
  const Case cases[] = {
      {"another final screen", T + " end " + std::to_string(waits) + " finished " + otherChecksum,
       "drifted: the final screen differs from the recording at tick " + T + "\n"},
      {"a later end", std::to_string(tick + 5) + " end 0 finished " + checksum,
       "drifted: the replayed game ended at tick " + T + ", the recorded one at tick " +
           std::to_string(tick + 5) + "\n"},
      {"an earlier end", std::to_string(tick - 5) + " end 0 finished " + checksum,
       "drifted: the recorded game ended by itself at tick " + std::to_string(tick - 5) +
           ", the replayed one goes on at tick " + std::to_string(tick - 5) + "\n"},
      {"more waits in the last tick",
       T + " end " + std::to_string(waits + 2) + " finished " + checksum,
       "drifted: the replayed game ended at tick " + T + " after " + std::to_string(waits) +
           " waits in it, the recorded one after " + std::to_string(waits + 2) + "\n"},
  };
  for (const Case& c : cases) {
    lines.back() = c.end;
    WriteWholeFile(folder / "end.rec", Joined(lines));
    const GameRun run = Replay(GorvaneProgram, folder, folder / "end.rec");
    EXPECT_EQ(run.status, 4) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find("replay of end.rec " + c.said), std::string::npos)
        << c.name << ": " << run.errors;
  }
  fs::remove_all(folder);
}

// A recording that cannot be written is said when the run ends, whatever else ended it: a
// game that ended well ends with status 1, any other end keeps its status and message. The
// disk fills (a file-size limit, in a child process) after the header.
TEST(Recording, ARecordingThatCannotBeWrittenIsSaid) {
  struct Case {
    const char* name;
    const char* keys;
    bool diskFills;  // else the folder is missing
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"a missing folder", "Esc", false, 1,
       "^gorvane: cannot write the recording .*/none/run.rec\n$"},
      {"a full disk, the game ended by itself", "Esc", true, 1,
       "^gorvane: cannot write the recording .*/run.rec\n$"},
      {"a full disk, the key script used up", "n", true, 3,
       "^gorvane: cannot write the recording .*/run.rec\n"
       "gorvane: headless run ended: the key script is used up\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = FreshGameFolder();
    WriteWholeFile(folder / "keys", c.keys);
    const fs::path recording = c.diskFills ? folder / "run.rec" : folder / "none" / "run.rec";
    std::vector<std::string> words = {"gorvane",  "--headless",
                                      "--keys",   (folder / "keys").string(),
                                      "--dir",    (folder / "scores").string(),
                                      "--record", recording.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(
        {
          if (c.diskFills) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 600;  // the header and a few screens; the messages stay below it
            ::setrlimit(RLIMIT_FSIZE, &limit);
          }
          std::_Exit(RunProgram(static_cast<int>(words.size()), argv.data(), GorvaneProgram));
        },
        ::testing::ExitedWithCode(c.status), c.said);
    if (c.diskFills) {
      const std::string written = ReadWholeFile(recording);
      EXPECT_EQ(written.find("recording of gorvane"), 0u) << "the header was written";
      EXPECT_EQ(written.find(" end "), std::string::npos) << "the end line did not fit";
    }
    fs::remove_all(folder);
  }
}

struct Refusal {
  const char* name;
  const ProgramInfo* program;
  std::vector<std::string> words;  // after the program name; RECORDING is the gorvane game
  int status;
  const char* said;
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhyWithTheirStatus) {
  const Refusal& refusal = GetParam();
  const auto folder = FreshGameFolder();
  std::string text = ReadWholeFile(Recorded("gorvane_game"));
  WriteWholeFile(folder / "bad_line.rec", text.insert(text.find("128 key"), "128 kee 6e\n"));
  std::vector<std::string> words;
  for (std::string word : refusal.words) {
    if (word == "RECORDING") word = Recorded("gorvane_game").string();
    if (word == "BAD") word = (folder / "bad_line.rec").string();
    words.push_back(word);
  }
  const GameRun run = RunProgramWith(*refusal.program, words);
  EXPECT_EQ(run.status, refusal.status) << run.errors;
  EXPECT_NE(run.errors.find(refusal.said), std::string::npos) << run.errors;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refusals,
    ::testing::Values(Refusal{"another_programs",
                              &PelloranProgram,
                              {"--headless", "--replay", "RECORDING"},
                              1,
                              "is a recording of gorvane"},
                      Refusal{"a_bad_line",
                              &GorvaneProgram,
                              {"--headless", "--replay", "BAD"},
                              1,
                              "is not understood: 128 kee"},
                      Refusal{"a_missing_file",
                              &GorvaneProgram,
                              {"--headless", "--replay", "/no/such.rec"},
                              1,
                              "cannot read the recording /no/such.rec"},
                      Refusal{"record_and_replay",
                              &GorvaneProgram,
                              {"--headless", "--record", "x.rec", "--replay", "RECORDING"},
                              2,
                              "choose one of --record and --replay"},
                      Refusal{"replay_with_keys",
                              &GorvaneProgram,
                              {"--headless", "--keys", "k", "--replay", "RECORDING"},
                              2,
                              "--replay takes no --keys"},
                      Refusal{"replay_with_a_score_folder",
                              &GorvaneProgram,
                              {"--headless", "--dir", "/tmp", "--replay", "RECORDING"},
                              2,
                              "--replay takes no --dir"},
                      Refusal{"dir_and_user_scores",
                              &GorvaneProgram,
                              {"--dir", "/tmp", "--user-scores"},
                              2,
                              "choose one of --dir and --user-scores"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
