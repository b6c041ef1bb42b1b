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
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/replay/recording.h"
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

// The score file named as the shell names it, relative to the current folder, before it exists:
// before, the recording went ahead and the game's save at its end would overwrite it.
TEST(Recording, IsNeverTheScoreFileNamedFromTheCurrentFolder) {
  const auto folder = FreshGameFolder();
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const GameRun run = RunProgramWith(GorvaneProgram, {"--headless", "--record", "GORVANE.TOP"});
  fs::current_path(before);
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("cannot record to GORVANE.TOP: it is the score file"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists(folder / "GORVANE.TOP"));
  fs::remove_all(folder);
}

// A named pipe in place of the score file is not waited on by the recorder (the game refuses it
// as it always does): before, --record hung at the start reading it.
TEST(Recording, NeverWaitsOnANamedPipeInPlaceOfTheScoreFile) {
  const auto folder = FreshGameFolder();
  ASSERT_EQ(::mkfifo((folder / "scores" / "GORVANE.TOP").c_str(), 0644), 0);
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, "", "2000-01-01 12:00:00",
                                      "--record " + (folder / "run.rec").string());
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(ReadWholeFile(folder / "run.rec").find("\nfile GORVANE.TOP none\n"), std::string::npos);
  fs::remove_all(folder);
}

// An empty score file is recorded as a file line without bytes, and replays: before, that line
// was not understood and the recording could not be replayed at all.
TEST(Recording, AnEmptyScoreFileTravelsToo) {
  const auto folder = FreshGameFolder();
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", "");
  const GameRun recorded = RunHeadlessGame(GorvaneProgram, folder, "Esc", "2000-01-01 12:00:00",
                                           "--record " + (folder / "run.rec").string());
  ASSERT_EQ(recorded.status, 0) << recorded.errors;
  EXPECT_NE(ReadWholeFile(folder / "run.rec").find("\nfile GORVANE.TOP \n"), std::string::npos);
  const GameRun replayed = Replay(GorvaneProgram, folder, folder / "run.rec");
  EXPECT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(replayed.screen, recorded.screen);
  fs::remove_all(folder);
}

// A recording cut short of its end (the game still ran when the file stopped) replays to its
// last line and says that it ends early; one whose game ends sooner than recorded is a drift.
TEST(Recording, EndsAreHeldAgainstTheRecording) {
  const auto folder = FreshGameFolder();
  std::vector<std::string> lines = Lines(ReadWholeFile(Recorded("pelloran_game")));
  lines.pop_back();  // the end line
  WriteWholeFile(folder / "cut.rec", Joined(lines));
  GameRun run = Replay(PelloranProgram, folder, folder / "cut.rec");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("where the recording ends early (it has no end line)"),
            std::string::npos)
      << run.errors;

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
// disk fills (a file-size limit, in a child process) after the header. (A recording that cannot
// be opened is refused before the run.)
TEST(Recording, ARecordingThatCannotBeWrittenIsSaid) {
  struct Case {
    const char* name;
    const char* keys;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"a full disk, the game ended by itself", "Esc", 1,
       "^gorvane: cannot write the recording .*/run.rec\n$"},
      {"a full disk, the key script used up", "n", 3,
       "^gorvane: cannot write the recording .*/run.rec\n"
       "gorvane: headless run ended: the key script is used up\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = FreshGameFolder();
    WriteWholeFile(folder / "keys", c.keys);
    const fs::path recording = folder / "run.rec";
    std::vector<std::string> words = {"gorvane",  "--headless",
                                      "--keys",   (folder / "keys").string(),
                                      "--dir",    (folder / "scores").string(),
                                      "--record", recording.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(
        {
          ::signal(SIGXFSZ, SIG_IGN);
          rlimit limit{};
          ::getrlimit(RLIMIT_FSIZE, &limit);
          limit.rlim_cur = 600;  // the header and a few screens; the messages stay below it
          ::setrlimit(RLIMIT_FSIZE, &limit);
          std::_Exit(RunProgram(static_cast<int>(words.size()), argv.data(), GorvaneProgram));
        },
        ::testing::ExitedWithCode(c.status), c.said);
    const std::string written = ReadWholeFile(recording);
    EXPECT_EQ(written.find("recording of gorvane"), 0u) << "the header was written";
    EXPECT_EQ(written.find(" end "), std::string::npos) << "the end line did not fit";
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
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  fs::create_directory(folder / "shelf");
  WriteWholeFile(folder / "empty.rec", "");
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", "12-24-1999, 10:00:00, 5000\r\n");
  fs::create_hard_link(folder / "scores" / "GORVANE.TOP", folder / "scores" / "same.rec");
  // "@" stands for the test's folder, in the words and in what is said.
  auto inFolder = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
      text.replace(at, 1, folder.string() + "/");
    }
    return text;
  };
  std::vector<std::string> words;
  for (std::string word : refusal.words) {
    if (word == "RECORDING") word = Recorded("gorvane_game").string();
    if (word == "BAD") word = (folder / "bad_line.rec").string();
    if (word == "@long.rec") {
      // A good start, then blank lines past the limit.
      std::string text = ReadWholeFile(Recorded("gorvane_game"));
      text.resize((32 << 20) + 1, '\n');
      WriteWholeFile(folder / "long.rec", text);
    }
    words.push_back(inFolder(word));
  }
  const GameRun run = RunProgramWith(*refusal.program, words);
  EXPECT_EQ(run.status, refusal.status) << run.errors;
  EXPECT_NE(run.errors.find(inFolder(refusal.said)), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), "12-24-1999, 10:00:00, 5000\r\n");
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refusals,
    ::testing::Values(Refusal{"another_programs",
                              &PelloranProgram,
                              {"--headless", "--replay", "RECORDING"},
                              2,
                              "is a recording of gorvane"},
                      Refusal{"a_bad_line",
                              &GorvaneProgram,
                              {"--headless", "--replay", "BAD"},
                              2,
                              "is not understood: 128 kee"},
                      Refusal{"a_missing_file",
                              &GorvaneProgram,
                              {"--headless", "--replay", "/no/such.rec"},
                              2,
                              "cannot read the recording /no/such.rec: No such file or directory"},
                      // A recording is read only from a regular file, at most 32 MiB: the
                      // rest never ended, or waited for ever, or took all memory.
                      Refusal{"a_folder_to_replay",
                              &GorvaneProgram,
                              {"--headless", "--replay", "@shelf"},
                              2,
                              "the recording @shelf is a folder, not a file"},
                      Refusal{"zeros_to_replay",
                              &GorvaneProgram,
                              {"--headless", "--replay", "/dev/zero"},
                              2,
                              "the recording /dev/zero is a device, not a file"},
                      Refusal{"random_bytes_to_replay",
                              &GorvaneProgram,
                              {"--headless", "--replay", "/dev/urandom"},
                              2,
                              "the recording /dev/urandom is a device, not a file"},
                      Refusal{"a_named_pipe_to_replay",
                              &GorvaneProgram,
                              {"--headless", "--replay", "@fifo"},
                              2,
                              "the recording @fifo is a named pipe, not a file"},
                      Refusal{"a_recording_too_long",
                              &GorvaneProgram,
                              {"--headless", "--replay", "@long.rec"},
                              2,
                              "the recording @long.rec is longer than 32 MiB"},
                      Refusal{"an_empty_recording",
                              &GorvaneProgram,
                              {"--headless", "--replay", "@empty.rec"},
                              2,
                              "recording @empty.rec: not a recording"},
                      // A recording goes to a new or a regular file, never the score file
                      // that the game rewrites at its end (the recording lost), nor a named
                      // pipe that would hold the start up.
                      Refusal{"recording_to_a_named_pipe",
                              &GorvaneProgram,
                              {"--headless", "--record", "@fifo"},
                              2,
                              "cannot record to @fifo: it is a named pipe, not a regular file"},
                      Refusal{"recording_to_a_folder",
                              &GorvaneProgram,
                              {"--headless", "--record", "@shelf"},
                              2,
                              "cannot record to @shelf: it is a folder, not a regular file"},
                      Refusal{"recording_to_a_device",
                              &GorvaneProgram,
                              {"--headless", "--record", "/dev/null"},
                              2,
                              "cannot record to /dev/null: it is a device, not a regular file"},
                      Refusal{"recording_to_the_score_file",
                              &GorvaneProgram,
                              {"--headless", "--dir", "@scores", "--record", "@scores/GORVANE.TOP"},
                              2,
                              "cannot record to @scores/GORVANE.TOP: it is the score file"},
                      Refusal{"recording_to_a_second_name_of_the_score_file",
                              &GorvaneProgram,
                              {"--headless", "--dir", "@scores", "--record", "@scores/same.rec"},
                              2,
                              "cannot record to @scores/same.rec: it is the score file"},
                      Refusal{"recording_to_the_score_file_yet_to_come",
                              &PelloranProgram,
                              {"--headless", "--dir", "@scores/", "--record",
                               "@scores/../scores/PELLORAN.TOP"},
                              2,
                              "it is the score file"},
                      Refusal{"recording_into_no_folder",
                              &GorvaneProgram,
                              {"--headless", "--record", "@nowhere/x.rec"},
                              2,
                              "cannot record to @nowhere/x.rec: there is no folder"},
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

// The temporary folder of the test's own for as long as it lives, so that replay scratch
// folders left behind can be counted.
struct OwnTemporaryFolder {
  explicit OwnTemporaryFolder(const fs::path& folder) : path(folder / "tmp") {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) saved = old;
    fs::create_directories(path);
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    if (saved.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", saved.c_str(), 1);
    }
  }
  OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
  OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

  int ScratchFolders() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.path().filename().string().rfind("replay-", 0) == 0) ++count;
    }
    return count;
  }

  fs::path path;
  std::string saved;
};

// The gorvane recording with its file line replaced by `lines`.
std::string WithFileLines(const std::string& lines) {
  std::string text = ReadWholeFile(Recorded("gorvane_game"));
  const std::string line = "file GORVANE.TOP none\n";
  text.replace(text.find(line), line.size(), lines);
  return text;
}

struct FileLine {
  const char* name;
  std::string lines;  // "@" stands for the test's folder
  const char* said;
};

void PrintTo(const FileLine& line, std::ostream* os) { *os << line.name; }

class FileLines : public ::testing::TestWithParam<FileLine> {};

// A recording is something a player can be sent: a file line that names a path, or any file
// but the score file, is refused before anything is written, and the decoy it aims at is left
// as it was. Before, the replay wrote the named file wherever it was.
TEST_P(FileLines, NameOnlyTheScoreFile) {
  const FileLine& line = GetParam();
  const auto folder = FreshGameFolder();
  const OwnTemporaryFolder temporary(folder);
  WriteWholeFile(folder / "decoy", "keep");
  std::string lines = line.lines;
  for (std::size_t at; (at = lines.find('@')) != std::string::npos;) {
    lines.replace(at, 1, folder.string() + "/");
  }
  WriteWholeFile(folder / "sent.rec", WithFileLines(lines));
  const GameRun run = Replay(GorvaneProgram, folder, folder / "sent.rec");
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find(line.said), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(folder / "decoy"), "keep");
  EXPECT_FALSE(fs::exists(folder / "OTHER.TOP"));
  EXPECT_EQ(temporary.ScratchFolders(), 0);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, FileLines,
    ::testing::Values(
        FileLine{"an_absolute_path", "file @decoy 6869\n",
                 "names the file \"" /* the folder follows */},
        FileLine{"a_way_up", "file ../../decoy 6869\n",
                 "names the file \"../../decoy\": a recording holds files by their plain names"},
        FileLine{"a_folder_part", "file tmp/GORVANE.TOP 6869\n", "never a path"},
        FileLine{"another_file", "file GORVANE.TOP none\nfile OTHER.TOP 6869\n",
                 "holds a file \"OTHER.TOP\": a recording of gorvane may hold only its score "
                 "file GORVANE.TOP"},
        FileLine{"the_score_file_twice", "file GORVANE.TOP 6869\nfile GORVANE.TOP 6869\n",
                 "holds the file GORVANE.TOP twice"},
        FileLine{"an_unprintable_name", "file \x1b]0;x\x07 6869\n",
                 "holds a file \"\\x1b]0;x\\x07\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutRecording {
  const char* name;
  // Where the gorvane recording is cut: after the line that starts with `after` (the
  // `occurrence`th), keeping `keep` bytes of the next line.
  const char* after;
  std::size_t keep;
  long endsAt;  // the tick the replay names; -1: the cut line reads whole
};

void PrintTo(const CutRecording& cut, std::ostream* os) { *os << cut.name; }

class CutRecordings : public ::testing::TestWithParam<CutRecording> {};

// A recording cut short, as one whose run was killed is, replays to its last whole line and
// says that it ends early: before, a line cut in two was refused as not understood, and a
// recording cut after a key "drifted" at the screen the key brought, which it never held.
TEST_P(CutRecordings, SayTheyEndEarly) {
  const CutRecording& cut = GetParam();
  const auto folder = FreshGameFolder();
  const std::string text = ReadWholeFile(Recorded("gorvane_game"));
  const std::size_t line = text.find(std::string("\n") + cut.after);
  ASSERT_NE(line, std::string::npos);
  const std::size_t next = text.find('\n', line + 1) + 1;
  WriteWholeFile(folder / "cut.rec", text.substr(0, next + cut.keep));
  const GameRun run = Replay(GorvaneProgram, folder, folder / "cut.rec");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string said = cut.endsAt < 0
                               ? "the same screens as the recording, to its end at tick 1657"
                               : "the same screens as the recording up to tick " +
                                     std::to_string(cut.endsAt) +
                                     ", where the recording ends early (it has no end line)";
  EXPECT_NE(run.errors.find("gorvane: replay of cut.rec: " + said), std::string::npos)
      << run.errors;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Recordings, CutRecordings,
                         ::testing::Values(CutRecording{"after_a_key", "128 key", 0, 128},
                                           CutRecording{"in_a_screen_line", "128 key", 10, 128},
                                           CutRecording{"in_a_key_line", "127 screen", 6, 127},
                                           CutRecording{"in_the_end_line", "1657 screen", 12, 1657},
                                           CutRecording{"without_the_last_line_end", "1657 screen",
                                                        18, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ticks in minutes and seconds, for every tick a recording can name: before, a tick past about
// 2.3e12 ran over.
TEST(Recording, TicksAreTimesForAnyTick) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00.0"},
      {677, "0:37.2"},
      {1092, "1:00.0"},
      {1091, "0:59.9"},
      {3276, "3:00.0"},
      {2'400'000'000'000, "2197802197:48.1"},
      {INT64_MAX, "8446311389061150:00.4"},
  };
  for (const auto& [tick, text] : cases) EXPECT_EQ(TickTime(tick), text) << tick;
}

// Runs `program` with `words` in a child process whose temporary folder is `temporary`, its
// standard error going to `errors`; returns the child.
pid_t StartChild(const ProgramInfo& program, const std::vector<std::string>& words,
                 const fs::path& temporary, int errors, long fileSizeLimit = -1) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::setenv("TMPDIR", temporary.c_str(), 1);
  ::dup2(errors, STDERR_FILENO);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (fileSizeLimit >= 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &size);
  }
  std::vector<std::string> arguments = {std::string(program.name)};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::_Exit(RunProgram(static_cast<int>(arguments.size()), argv.data(), program));
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

class StopSignals : public ::testing::TestWithParam<int> {};

// A headless replay ended by a signal removes its scratch folder and then ends by the same
// signal, as the shell expects: before, the folder stayed behind.
TEST_P(StopSignals, LeaveNoScratchFolder) {
  const int signal = GetParam();
  const auto folder = FreshGameFolder();
  const OwnTemporaryFolder temporary(folder);
  // The recorded game waits at its last question; with its end moved far off, the replay
  // waits there until the signal comes.
  std::vector<std::string> lines = Lines(ReadWholeFile(Recorded("gorvane_game")));
  lines.back() = "100000000000 end 0 stopped";
  WriteWholeFile(folder / "long.rec", Joined(lines));
  int errors[2];
  ASSERT_EQ(::pipe(errors), 0);
  const pid_t child = StartChild(
      GorvaneProgram,
      {"--headless", "--max-seconds", "1e12", "--replay", (folder / "long.rec").string()},
      temporary.path, errors[1]);
  ::close(errors[1]);
  // The handlers are in place before the folder is made: once it is there, the signal counts.
  for (int polls = 0; temporary.ScratchFolders() == 0 && polls < 6000; ++polls) ::usleep(10000);
  ASSERT_EQ(temporary.ScratchFolders(), 1) << "the replay never made its folder";
  ::kill(child, signal);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string said = ReadAll(errors[0]);
  ::close(errors[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status << " " << said;
  EXPECT_EQ(temporary.ScratchFolders(), 0) << said;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Replays, StopSignals, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A score file that cannot be written into the scratch folder (here a file size limit) ends
// the replay with a word on it, and the folder goes too.
TEST(Recording, AScoreFileThatCannotBeWrittenLeavesNoScratchFolder) {
  const auto folder = FreshGameFolder();
  const OwnTemporaryFolder temporary(folder);
  WriteWholeFile(folder / "scored.rec",
                 WithFileLines("file GORVANE.TOP " + std::string(200, '3') + "\n"));
  int errors[2];
  ASSERT_EQ(::pipe(errors), 0);
  const pid_t child =
      StartChild(GorvaneProgram, {"--headless", "--replay", (folder / "scored.rec").string()},
                 temporary.path, errors[1], 16);
  ::close(errors[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string said = ReadAll(errors[0]);
  ::close(errors[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << " " << said;
  EXPECT_NE(said.find("gorvane: cannot write the replay's GORVANE.TOP in "), std::string::npos)
      << said;
  EXPECT_EQ(temporary.ScratchFolders(), 0) << said;
  fs::remove_all(folder);
}

}  // namespace
