// The shared entry driven as a program's main would drive it: a small echo program run headless
// with a key script and a screen dump, its exit status, and the options it refuses.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "program/entry.h"
#include "tests/support/program_runs.h"

namespace {

// Shows the date and time, reads a line, echoes it on the screen and keeps it in ECHO.TXT.
void Echo() {
  SetTextWidth(40);
  PrintText("Echo " + DateText() + " " + TimeText(), LineEnd::Yes);
  std::string line;
  ReadLine("Say? ", line);
  SetColour(14, 1);
  PrintText("You said: " + line, LineEnd::Yes);
  OpenFile("ECHO.TXT", FileMode::Writing);
  WriteLine({line, static_cast<double>(line.size())}, FileStyle::Quoted);
  CloseFile();
}

const ProgramInfo EchoProgram{"echo", "echoes one typed line", "  Enter           end the line\n",
                              Echo};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

struct EntryTest : ::testing::Test {
  EntryTest() : folder(FreshGameFolder().string()) {}
  ~EntryTest() override { std::filesystem::remove_all(folder); }

  // Runs the echo program with `arguments` and the key script `keys`; returns its exit status.
  int Run(const std::vector<std::string>& arguments, const std::string& keys) {
    WriteWholeFile(folder + "/keys.txt", keys);
    run = RunProgramWith(EchoProgram, arguments);
    return run.status;
  }
  std::vector<std::string> Headless(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> words = {
        "--headless", "--keys", folder + "/keys.txt", "--screen", folder + "/screen.txt",
        "--dir",      folder};
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
  }
  std::string Screen() const { return ReadWholeFile(folder + "/screen.txt"); }

  std::string folder;
  GameRun run;
};

TEST_F(EntryTest, RunsAProgramHeadlessAndDumpsItsLastScreen) {
  ASSERT_EQ(Run(Headless({"--start", "2026-12-23 21:05:09"}), "\"hellx\" Backspace o Enter"), 0)
      << run.errors;
  const std::vector<std::string> dump = Lines(Screen());
  ASSERT_EQ(dump.size(), 51u) << "25 rows, a blank line, 25 rows of attributes";
  EXPECT_EQ(dump[0], Padded("Echo 12-23-2026 21:05:09", 40));
  EXPECT_EQ(dump[1], Padded("Say? hello", 40));
  EXPECT_EQ(dump[2], Padded("You said: hello", 40));
  for (int row = 3; row < 25; ++row) EXPECT_EQ(dump[row], std::string(40, ' ')) << row;
  EXPECT_EQ(dump[25], "");
  EXPECT_EQ(dump[26], Repeat("70", 40));
  EXPECT_EQ(dump[28], Repeat("e1", 15) + Repeat("70", 25)) << "yellow on blue for the echo";
  EXPECT_EQ(ReadWholeFile(folder + "/ECHO.TXT"), "\"hello\",5\r\n") << "--dir holds the files";
}

TEST_F(EntryTest, ShowsCodePage437AsUnicodeInTheDump) {
  ASSERT_EQ(Run(Headless(), "\"\xC3\xA9t\xC3\xA9 \xE2\x96\x88\" Enter"), 0);
  const std::vector<std::string> dump = Lines(Screen());
  ASSERT_GE(dump.size(), 3u);
  EXPECT_EQ(dump[1], Padded("Say? \xC3\xA9t\xC3\xA9 \xE2\x96\x88", 40 + 4));
}

TEST_F(EntryTest, ReadsTheKeysFromStandardInput) {
  WriteWholeFile(folder + "/stdin.txt", "o k Enter");
  ASSERT_NE(std::freopen((folder + "/stdin.txt").c_str(), "r", stdin), nullptr);
  const int status =
      Run({"--headless", "--keys", "-", "--screen", folder + "/screen.txt", "--dir", folder}, "");
  ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
  ASSERT_EQ(status, 0) << run.errors;
  EXPECT_EQ(Lines(Screen())[2], Padded("You said: ok", 40));
}

TEST_F(EntryTest, AnExhaustedScriptEndsTheRunWithStatus3AndStillDumps) {
  EXPECT_EQ(Run(Headless(), "\"half\""), 3);
  EXPECT_NE(run.errors.find("key script is used up"), std::string::npos);
  const std::vector<std::string> dump = Lines(Screen());
  ASSERT_EQ(dump.size(), 51u);
  EXPECT_EQ(dump[1], Padded("Say? half", 40));
}

TEST_F(EntryTest, TheTimeLimitEndsTheRunWithStatus3) {
  EXPECT_EQ(Run(Headless({"--max-seconds", "5"}), "wait:60 Enter"), 3);
  EXPECT_NE(run.errors.find("time limit"), std::string::npos);
}

TEST_F(EntryTest, RefusesBadCommandLinesWithStatus2) {
  const std::vector<std::vector<std::string>> refused = {
      {"--bogus"},
      {"--screen", "x.txt"},
      {"--headless", "--start"},
      {"--headless", "--start", "2000-13-01 00:00:00"},
      {"--headless", "--max-seconds", "-1"},
      {"--headless", "--terminal"},
      {"--headless", "stray"}};
  for (const std::vector<std::string>& arguments : refused) {
    EXPECT_EQ(Run(arguments, ""), 2) << arguments.back();
    EXPECT_NE(run.errors.find("usage: echo"), std::string::npos) << arguments.back();
  }
  EXPECT_EQ(Run(Headless(), "Enterr"), 2) << "a bad key script is a bad command line";
  EXPECT_NE(run.errors.find("Enterr"), std::string::npos);
}

TEST_F(EntryTest, TakesAnOptionsValueAfterAnEqualsSignToo) {
  ASSERT_EQ(
      Run({"--headless", "--keys=" + folder + "/keys.txt", "--screen=" + folder + "/screen.txt",
           "--dir=" + folder, "--start=2026-12-23 21:05:09", "--max-seconds=30"},
          "o k Enter"),
      0)
      << run.errors;
  const std::vector<std::string> dump = Lines(Screen());
  ASSERT_GE(dump.size(), 3u);
  EXPECT_EQ(dump[0], Padded("Echo 12-23-2026 21:05:09", 40));
  EXPECT_EQ(dump[2], Padded("You said: ok", 40));
  EXPECT_EQ(Run({"--headless=yes"}, ""), 2) << "a switch takes no value";
}

// Only where both front-ends are built; tests/program/not_built_test.sh covers the others.
#if WITH_TERMINAL && WITH_WINDOW
// The window is tried when asked for, or by default when a desktop is named. One that cannot be
// opened is no error of the command line: a note says why and the program goes on in the
// terminal (which refuses here, its input not being one).
struct FrontEndCase {
  const char* display;  // nullptr: not set
  const char* option;   // --mute: no choice of front-end
  const char* note;     // nullptr: none, the window is not tried
};

const FrontEndCase FrontEnds[] = {
    {nullptr, "--window", "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
    {nullptr, "--mute", nullptr},
    {":nonexistent-display-for-tests", "--window",
     "no desktop answers at DISPLAY=:nonexistent-display-for-tests ("},
    {":nonexistent-display-for-tests", "--mute",
     "no desktop answers at DISPLAY=:nonexistent-display-for-tests ("},
    {":nonexistent-display-for-tests", "--terminal", nullptr},
};

// Sets DISPLAY for a while, with standard input on /dev/null so that no terminal opens.
struct DisplayAndNoTerminal {
  explicit DisplayAndNoTerminal(const char* display) {
    if (const char* old = std::getenv("DISPLAY")) saved = old;
    if (display != nullptr) {
      setenv("DISPLAY", display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    savedInput = dup(STDIN_FILENO);
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    close(nothing);
  }
  ~DisplayAndNoTerminal() {
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    if (saved.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", saved.c_str(), 1);
    }
  }
  DisplayAndNoTerminal(const DisplayAndNoTerminal&) = delete;
  DisplayAndNoTerminal& operator=(const DisplayAndNoTerminal&) = delete;

  std::string saved;
  int savedInput = -1;
};

TEST_F(EntryTest, AWindowThatCannotOpenLeavesANoteAndTheTerminalTakesOver) {
  for (const FrontEndCase& c : FrontEnds) {
    const std::string what =
        std::string(c.display != nullptr ? c.display : "no DISPLAY") + " " + c.option;
    DisplayAndNoTerminal settings(c.display);
    EXPECT_EQ(Run({c.option}, ""), 1) << what;
    const std::string terminal = "echo: standard input and output must be a terminal";
    if (c.note == nullptr) {
      EXPECT_EQ(run.errors.rfind(terminal, 0), 0u) << what << "\n" << run.errors;
      EXPECT_EQ(run.errors.find("window"), std::string::npos) << what << "\n" << run.errors;
    } else {
      const std::string note = "echo: cannot open a window: " + std::string(c.note);
      EXPECT_EQ(run.errors.rfind(note, 0), 0u) << what << "\n" << run.errors;
      EXPECT_NE(run.errors.find("; playing in the terminal instead\n" + terminal),
                std::string::npos)
          << what << "\n"
          << run.errors;
    }
    EXPECT_EQ(run.errors.find("usage:"), std::string::npos) << what;
  }
}
#endif

TEST_F(EntryTest, AFatalStopInTheProgramExitsWith1) {
  std::filesystem::create_directory(folder + "/ECHO.TXT");  // a folder where the file goes
  EXPECT_EQ(Run(Headless(), "Enter"), 1);
  EXPECT_NE(run.errors.find("echo: Path/File access error (error 75)"), std::string::npos)
      << run.errors;
}

// --user-scores: the per-user folder of the XDG base directories, made when missing; a relative
// XDG_DATA_HOME is ignored, as the XDG rules say.
struct UserFolderCase {
  const char* name;
  const char* dataHome;  // nullptr: unset; "@" stands for the test's folder
  const char* home;
  const char* expected;  // where ECHO.TXT goes, under the test's folder; nullptr: refused
};

class UserScores : public EntryTest, public ::testing::WithParamInterface<UserFolderCase> {
 protected:
  ~UserScores() override {
    Restore("XDG_DATA_HOME", savedData_);
    Restore("HOME", savedHome_);
  }
  void Set(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      std::string text = value;
      if (text.rfind('@', 0) == 0) text = folder + text.substr(1);
      setenv(name, text.c_str(), 1);
    }
  }

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> savedData_ = Saved("XDG_DATA_HOME");
  std::optional<std::string> savedHome_ = Saved("HOME");
};

TEST_P(UserScores, KeepTheFilesInThePerUserFolder) {
  const UserFolderCase& c = GetParam();
  Set("XDG_DATA_HOME", c.dataHome);
  Set("HOME", c.home);
  const int status =
      Run({"--headless", "--keys", folder + "/keys.txt", "--user-scores"}, "o k Enter");
  if (c.expected == nullptr) {
    EXPECT_EQ(status, 1);
    EXPECT_NE(run.errors.find("--user-scores needs HOME or XDG_DATA_HOME"), std::string::npos)
        << run.errors;
    return;
  }
  ASSERT_EQ(status, 0) << run.errors;
  EXPECT_EQ(ReadWholeFile(folder + c.expected), "\"ok\",2\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder + "/ECHO.TXT"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UserScores,
    ::testing::Values(UserFolderCase{"data_home", "@/data", "@/home", "/data/echo/ECHO.TXT"},
                      UserFolderCase{"home", nullptr, "@/home", "/home/.local/share/echo/ECHO.TXT"},
                      UserFolderCase{"relative_data_home", "data", "@/home",
                                     "/home/.local/share/echo/ECHO.TXT"},
                      UserFolderCase{"neither", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
// A dump aimed at something that is not a regular file (a device behind a symbolic link, a
// folder) is refused and the thing named stays as it was: nothing but the dump's own temporary
// is ever removed.
TEST_F(EntryTest, ADumpNeverReplacesOrRemovesWhatIsNotARegularFile) {
  const std::string link = folder + "/full.png";
  ASSERT_EQ(::symlink("/dev/full", link.c_str()), 0);
  std::filesystem::create_directory(folder + "/shelf");
  const std::pair<const char*, std::string> targets[] = {{"--png", link}, {"--screen", link}};
  for (const auto& [option, target] : targets) {
    EXPECT_EQ(Run(Headless({option, target}), "Enter"), 1) << option << " " << target;
    EXPECT_NE(run.errors.find(target), std::string::npos) << run.errors;
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0) << "the link is still there";
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/shelf"));
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary left: " << entry;
  }
}

// Folders and files that cannot serve are refused before the game starts, in one line with
// status 2: the run never begins, so no score file and no dump is written.
TEST_F(EntryTest, PathsThatCannotServeAreRefusedBeforeTheRun) {
  std::filesystem::create_directory(folder + "/shelf");
  std::filesystem::create_directory(folder + "/locked");
  std::filesystem::permissions(
      folder + "/locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  WriteWholeFile(folder + "/plain", "a file");
  struct PathCase {
    const char* option;
    std::string path;
    const char* said;
  };
  const PathCase cases[] = {
      {"--dir", folder + "/missing", "No such file or directory"},
      {"--dir", folder + "/plain", "not a folder"},
      {"--dir", folder + "/locked", "cannot make files there"},
      {"--screen", folder + "/shelf", "a folder, not a file"},
      {"--png", folder + "/shelf/", "a folder, not a file"},
      {"--tones", folder + "/shelf", "a folder, not a file"},
      {"--png", folder + "/missing/picture.png", "No such file or directory"},
      {"--tones", folder + "/plain/tones.txt", "is not a folder"},
  };
  for (const PathCase& c : cases) {
    if (c.path.ends_with("locked") && ::geteuid() == 0) continue;  // root writes there anyway
    std::vector<std::string> words = {"--headless", "--keys", folder + "/keys.txt"};
    if (std::string(c.option) != "--dir") words.insert(words.end(), {"--dir", folder});
    words.insert(words.end(), {c.option, c.path});
    EXPECT_EQ(Run(words, "\"hello\" Enter"), 2) << c.option << " " << c.path;
    EXPECT_TRUE(run.errors.starts_with(std::string("echo: ") + c.option + " " + c.path + ": "))
        << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(folder + "/ECHO.TXT")) << "the game ran: " << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder + "/shelf"));
  EXPECT_EQ(ReadWholeFile(folder + "/plain"), "a file");
}

// A key script or a recording that cannot serve is said in one line: the usage is for
// command lines that are wrong, and would hide the reason.
TEST_F(EntryTest, FilesThatCannotServeAreSaidInOneLine) {
  std::filesystem::create_directory(folder + "/shelf");
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--keys", folder + "/shelf"},
      {"--headless", "--keys", "/dev/zero"},
      {"--headless", "--replay", "/dev/zero"},
      {"--headless", "--replay", folder + "/missing.rec"},
      {"--headless", "--keys", folder + "/keys.txt", "--record", folder + "/shelf"},
  };
  WriteWholeFile(folder + "/keys.txt", "Enter");
  for (std::vector<std::string> words : cases) {
    words.insert(words.end(), {"--dir", folder});
    EXPECT_EQ(Run(words, ""), 2) << words[2];
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.find("usage:"), std::string::npos) << run.errors;
  }
}

// A disk that fills while the dumps are written (a file-size limit of 1000 bytes, in a child
// process): each dump keeps the file it would have replaced, whole, and leaves no temporary.
TEST_F(EntryTest, ADumpThatCannotBeWrittenKeepsTheOldFile) {
  WriteWholeFile(folder + "/keys.txt", "Enter");
  WriteWholeFile(folder + "/screen.txt", "old screen");
  WriteWholeFile(folder + "/picture.png", "old picture");
  std::vector<std::string> words = Headless({"--png", folder + "/picture.png"});
  words.insert(words.begin(), "echo");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;  // the messages, also written to a file, stay below it
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(RunProgram(static_cast<int>(words.size()), argv.data(), EchoProgram));
      },
      ::testing::ExitedWithCode(1),
      "cannot write the screen dump .*screen.txt: File too large\n.*"
      "cannot write the picture .*picture.png: File too large");
  EXPECT_EQ(ReadWholeFile(folder + "/screen.txt"), "old screen");
  EXPECT_EQ(ReadWholeFile(folder + "/picture.png"), "old picture");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary left: " << entry;
  }
}

// Key scripts that cannot be a script, or not one of sensible size, are refused at once with a
// word on what they are: before this, a folder ran as an empty script.
TEST_F(EntryTest, KeyScriptsThatAreNoFileOrTooLongAreRefused) {
  WriteWholeFile(folder + "/long.txt", std::string((4 << 20) + 1, ' '));
  WriteWholeFile(folder + "/nul.txt", std::string("o k\0 Enter", 10));
  std::filesystem::create_directory(folder + "/shelf");
  struct RefusedCase {
    std::string keys;
    std::string said;
  };
  const RefusedCase cases[] = {
      {folder + "/shelf", " is a folder, not a file"},
      {folder + "/long.txt", " is longer than 4 MiB"},
      {folder + "/missing.txt", ": No such file or directory"},
      {folder + "/nul.txt", ": a NUL byte: a key script is text"},
  };
  for (const RefusedCase& c : cases) {
    std::vector<std::string> words = Headless();
    words[2] = c.keys;  // the value of --keys
    EXPECT_EQ(Run(words, ""), 2) << c.keys;
    EXPECT_NE(run.errors.find(c.keys + c.said), std::string::npos) << run.errors;
  }
  WriteWholeFile(folder + "/long.txt", std::string(4 << 20, ' ') + "Enter");
  EXPECT_EQ(Run({"--headless", "--keys", folder + "/long.txt", "--dir", folder}, ""), 2)
      << "a script at the limit is read; this one holds 5 bytes more";
  WriteWholeFile(folder + "/long.txt", std::string((4 << 20) - 5, ' ') + "Enter");
  EXPECT_EQ(Run({"--headless", "--keys", folder + "/long.txt", "--dir", folder}, ""), 0)
      << run.errors;
}

// Runs the echo program with --keys - and standard input fed by `feed` from another process,
// which is stopped afterwards if it has not ended.
int RunWithStandardInput(EntryTest& test, void (*feed)(int fd)) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t feeder = ::fork();
  if (feeder == 0) {
    ::close(pipeFds[0]);
    feed(pipeFds[1]);
    std::_Exit(0);
  }
  ::close(pipeFds[1]);
  const int savedInput = ::dup(STDIN_FILENO);
  ::dup2(pipeFds[0], STDIN_FILENO);
  ::close(pipeFds[0]);
  const int status = test.Run({"--headless", "--keys", "-", "--screen", test.folder + "/screen.txt",
                               "--dir", test.folder, "--max-seconds", "20"},
                              "");
  ::dup2(savedInput, STDIN_FILENO);  // the feeder now writes into a closed pipe
  ::close(savedInput);
  ::kill(feeder, SIGKILL);
  ::waitpid(feeder, nullptr, 0);
  return status;
}

void WriteForEver(int fd, const std::string& piece) {
  std::string many;
  while (many.size() < 65536) many += piece;
  while (::write(fd, many.data(), many.size()) > 0) {
  }
}

// An endless stream of keys on standard input, typed at a person's pace, is taken as it comes,
// and the run ends on its time limit: before, the whole stream was read first, until memory ran
// out.
TEST_F(EntryTest, AnEndlessStreamOfKeysIsTypedAsItComes) {
  EXPECT_EQ(RunWithStandardInput(*this, [](int fd) { WriteForEver(fd, "a Backspace wait:0.4 "); }),
            3)
      << run.errors;
  EXPECT_NE(run.errors.find("time limit"), std::string::npos) << run.errors;
  EXPECT_EQ(Lines(Screen())[1], Padded("Say?", 40)) << "each a was taken back";
}

// Endless pauses, each the longest a script allows: they neither hold up the clock nor wrap the
// key's time round; the time limit ends the run.
TEST_F(EntryTest, AnEndlessStreamOfPausesLetsTheTimeLimitEndTheRun) {
  EXPECT_EQ(RunWithStandardInput(*this, [](int fd) { WriteForEver(fd, "wait:9999999 "); }), 3)
      << run.errors;
  EXPECT_NE(run.errors.find("time limit"), std::string::npos) << run.errors;
}

// A stream whose keys run out ends the run as a used-up file does; a bad token in it ends the
// run as a bad command line; what is on standard input must be able to end.
TEST_F(EntryTest, AStreamedScriptEndsLikeAFile) {
  EXPECT_EQ(RunWithStandardInput(*this, [](int) {}), 3);
  EXPECT_NE(run.errors.find("key script is used up"), std::string::npos) << run.errors;
  EXPECT_EQ(RunWithStandardInput(*this,
                                 [](int fd) {
                                   const char text[] = "o k Enterr";
                                   [[maybe_unused]] const auto wrote =
                                       ::write(fd, text, sizeof text - 1);
                                 }),
            2);
  EXPECT_NE(run.errors.find("key script -: unknown key: Enterr"), std::string::npos) << run.errors;
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_NE(std::freopen("/dev/zero", "r", stdin), nullptr);
  EXPECT_EQ(Run({"--headless", "--keys", "-", "--dir", folder}, ""), 2);
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  EXPECT_NE(run.errors.find("key script -: a NUL byte: a key script is text"), std::string::npos)
      << run.errors;
}

// Any stream that can be read is a key script, as standard input is: /dev/null, the pipe of a
// shell's <(...), a named pipe with its writer. Devices that never end stop at their first NUL
// byte. Before, all of these were refused as "not a regular file".
TEST_F(EntryTest, KeyScriptsComeFromAnyStream) {
  EXPECT_EQ(Run({"--headless", "--keys", "/dev/null", "--dir", folder}, ""), 3) << run.errors;
  EXPECT_NE(run.errors.find("the key script is used up"), std::string::npos) << run.errors;

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const char typed[] = "o k Enter";
  ASSERT_EQ(::write(pipeFds[1], typed, sizeof typed - 1), static_cast<ssize_t>(sizeof typed - 1));
  ::close(pipeFds[1]);
  const std::string substituted = "/dev/fd/" + std::to_string(pipeFds[0]);
  EXPECT_EQ(Run(Headless({"--keys", substituted}), ""), 0) << run.errors;
  ::close(pipeFds[0]);
  EXPECT_EQ(Lines(Screen())[2], Padded("You said: ok", 40));

  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    [[maybe_unused]] const auto wrote = ::write(fd, typed, sizeof typed - 1);
    std::_Exit(0);
  }
  EXPECT_EQ(Run(Headless({"--keys", fifo}), ""), 0) << run.errors;
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(Lines(Screen())[2], Padded("You said: ok", 40));

  EXPECT_EQ(Run({"--headless", "--keys", "/dev/zero", "--dir", folder}, ""), 2);
  EXPECT_NE(run.errors.find("key script /dev/zero: a NUL byte: a key script is text"),
            std::string::npos)
      << run.errors;
  // Random bytes stop at a bad token or a NUL byte, whichever comes first, shown without a
  // control byte on one short line.
  EXPECT_EQ(Run({"--headless", "--keys", "/dev/urandom", "--dir", folder}, ""), 2);
  const std::string said = run.errors.substr(0, run.errors.find('\n'));
  EXPECT_NE(said.find("key script /dev/urandom: "), std::string::npos) << said;
  EXPECT_LT(said.size(), 400u);
  for (const char c : said) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << said;
}

}  // namespace
