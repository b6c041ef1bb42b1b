// The shared entry helper driven from outside: a small program run headless with a key script
// and a screen dump, its exit status, and the options it refuses.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts the echo program through the shell, as a user would, and judges it by what it leaves
// behind: the exit status, the screen dump, the error text and the file it writes. Each test gets
// a temporary folder that holds the key script, the captured stderr and the program's own output,
// and that goes away with the fixture. Run writes the script before the program starts, and
// Headless builds the options that point the program at that folder. The statuses told apart are 0
// for a normal end, 1 for a fatal stop, 2 for a refused command line and 3 for a headless limit.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The width counts bytes, not screen cells, so a text with UTF-8 characters needs a larger one. A
// text longer than the width is cut.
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
  EntryTest() {
    // mkdtemp replaces the six X in place, so folder holds the real name afterwards.
    folder = ::testing::TempDir() + "console_entry_XXXXXX";
    EXPECT_NE(::mkdtemp(folder.data()), nullptr);
  }
  ~EntryTest() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // Runs the echo program with `arguments`; returns its exit status.
  int Run(const std::string& arguments, const std::string& keys, const std::string& input = "") {
    // The unnamed stream is destroyed at the end of this statement, so the keys are on file before
    // the program opens them.
    std::ofstream(folder + "/keys.txt") << keys;
    std::string command =
        std::string("'") + ECHO_PROGRAM_PATH + "' " + arguments + " 2>'" + folder + "/stderr.txt'";
    if (!input.empty()) command += " <'" + folder + "/" + input + "'";
    const int status = std::system(command.c_str());
    // A program killed by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Headless(const std::string& extra = "") const {
    return "--headless --keys '" + folder + "/keys.txt' --screen '" + folder +
           "/screen.txt' --dir '" + folder + "' " + extra;
  }

  std::string folder;
};

TEST_F(EntryTest, RunsAProgramHeadlessAndDumpsItsLastScreen) {
  ASSERT_EQ(Run(Headless("--start \"2026-12-23 21:05:09\""), "\"hellx\" Backspace o Enter"), 0)
      << ReadAll(folder + "/stderr.txt");
  const std::vector<std::string> dump = Lines(ReadAll(folder + "/screen.txt"));
  ASSERT_EQ(dump.size(), 51u) << "25 rows, a blank line, 25 rows of attributes";
  EXPECT_EQ(dump[0], Padded("Echo 12-23-2026 21:05:09", 40));
  EXPECT_EQ(dump[1], Padded("Say? hello", 40));
  EXPECT_EQ(dump[2], Padded("You said: hello", 40));
  for (int row = 3; row < 25; ++row) EXPECT_EQ(dump[row], std::string(40, ' ')) << row;
  EXPECT_EQ(dump[25], "");
  EXPECT_EQ(dump[26], Repeat("70", 40));
  EXPECT_EQ(dump[28], Repeat("e1", 15) + Repeat("70", 25)) << "yellow on blue for the echo";
  EXPECT_EQ(ReadAll(folder + "/ECHO.TXT"), "\"hello\",5\r\n") << "--dir holds the files";
}

TEST_F(EntryTest, ShowsCodePage437AsUnicodeInTheDump) {
  ASSERT_EQ(Run(Headless(), "\"\xC3\xA9t\xC3\xA9 \xE2\x96\x88\" Enter"), 0);
  const std::vector<std::string> dump = Lines(ReadAll(folder + "/screen.txt"));
  ASSERT_GE(dump.size(), 3u);
  // The row has 40 cells but 44 bytes: each accented letter takes one byte more than its cell, and
  // the block takes two more.
  EXPECT_EQ(dump[1], Padded("Say? \xC3\xA9t\xC3\xA9 \xE2\x96\x88", 40 + 4));
}

TEST_F(EntryTest, ReadsTheKeysFromStandardInput) {
  std::ofstream(folder + "/stdin.txt") << "o k Enter";
  ASSERT_EQ(Run("--headless --keys - --screen '" + folder + "/screen.txt' --dir '" + folder + "'",
                "", "stdin.txt"),
            0);
  EXPECT_EQ(Lines(ReadAll(folder + "/screen.txt"))[2], Padded("You said: ok", 40));
}

TEST_F(EntryTest, AnExhaustedScriptEndsTheRunWithStatus3AndStillDumps) {
  EXPECT_EQ(Run(Headless(), "\"half\""), 3);
  EXPECT_NE(ReadAll(folder + "/stderr.txt").find("key script is used up"), std::string::npos);
  const std::vector<std::string> dump = Lines(ReadAll(folder + "/screen.txt"));
  ASSERT_EQ(dump.size(), 51u);
  EXPECT_EQ(dump[1], Padded("Say? half", 40));
}

TEST_F(EntryTest, TheTimeLimitEndsTheRunWithStatus3) {
  // The script waits 60 s, well past the limit of 5 s, so the run ends before Enter is due.
  EXPECT_EQ(Run(Headless("--max-seconds 5"), "wait:60 Enter"), 3);
  EXPECT_NE(ReadAll(folder + "/stderr.txt").find("time limit"), std::string::npos);
}

TEST_F(EntryTest, RefusesBadCommandLinesWithStatus2) {
  for (const std::string& arguments :
       {std::string("--bogus"), std::string("--screen x.txt"), std::string("--headless --start"),
        std::string("--headless --start \"2000-13-01 00:00:00\""),
        std::string("--headless --max-seconds -1"), std::string("--headless --terminal")}) {
    EXPECT_EQ(Run(arguments, ""), 2) << arguments;
    EXPECT_NE(ReadAll(folder + "/stderr.txt").find("usage: echo"), std::string::npos) << arguments;
  }
  EXPECT_EQ(Run(Headless(), "Enterr"), 2) << "a bad key script is a bad command line";
  EXPECT_NE(ReadAll(folder + "/stderr.txt").find("Enterr"), std::string::npos);
}

TEST_F(EntryTest, AFatalStopInTheProgramExitsWith1) {
  std::system(("mkdir '" + folder + "/ECHO.TXT'").c_str());  // a folder where the file goes
  EXPECT_EQ(Run(Headless(), "Enter"), 1);
  EXPECT_NE(ReadAll(folder + "/stderr.txt").find("echo: Path/File access error (error 75)"),
            std::string::npos)
      << ReadAll(folder + "/stderr.txt");
}

}  // namespace
