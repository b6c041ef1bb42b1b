// Fatal stops and the ends a host reports: an untrapped failure ends the run with a message
// naming the error and the file, status 1; with trapping on the caller sees the status instead.
// Either end unwinds to the run, drops an unfinished write and leaves the console fit to run again.
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/host/run.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_runs.h"

namespace {

struct RunEndCase {
  const char* what;
  void (*program)();
  const char* keys;
  ExitStatus exitStatus;
  const char* message;
};

void OpenMissingFile() { OpenFile("GORVANE.TOP", FileMode::Reading); }
void StopDirectly() { FatalStop("the display refused the palette"); }
void ReadPastTheKeys() {
  for (;;) ReadKey();
}
void WatchTheClockForever() {
  for (;;) ClockSeconds();
}

const RunEndCase RunEnds[] = {
    {"untrapped failure", OpenMissingFile, "", ExitStatus::Error,
     "gorvane: File not found (error 53): /nonexistent-folder-for-tests/GORVANE.TOP: No such file "
     "or directory"},
    {"direct fatal stop", StopDirectly, "", ExitStatus::Error,
     "gorvane: the display refused the palette"},
    {"used-up key script", ReadPastTheKeys, "a b", ExitStatus::HeadlessLimit,
     "gorvane: headless run ended: the key script is used up"},
    {"time limit", WatchTheClockForever, "", ExitStatus::HeadlessLimit,
     "gorvane: headless run ended: the time limit was reached"},
};

TEST(RunEnd, UnwindsToTheRunWithTheStatusAndTheMessage) {
  SetProgramName("gorvane");
  for (const RunEndCase& c : RunEnds) {
    TestHost host(TestOptions(c.keys));
    const ProgramEnd end = RunConsoleProgram(host, c.program, "/nonexistent-folder-for-tests");
    EXPECT_EQ(end.exitStatus, c.exitStatus) << c.what;
    EXPECT_EQ(end.message, c.message) << c.what;
    EXPECT_EQ(end.signal, 0) << c.what;
  }
}

std::string folderForWrites;

void WriteNewScoresThenStop() {
  OpenFile("SCORES.TXT", FileMode::Writing);
  WriteLine({"new", 2.0}, FileStyle::Quoted);
  OpenFile("ELSEWHERE/NOPE.TXT", FileMode::Reading);  // untrapped: a fatal stop mid-write
}
void WriteNewScores() {
  OpenFile("SCORES.TXT", FileMode::Writing);
  WriteLine({"new", 2.0}, FileStyle::Quoted);
  CloseFile();
}

TEST(RunEnd, DropsTheUnfinishedWriteAndLetsTheNextRunWork) {
  folderForWrites = FreshGameFolder().string();
  WriteWholeFile(folderForWrites + "/SCORES.TXT", "\"old\",1\r\n");
  {
    TestHost host(TestOptions());
    EXPECT_EQ(RunConsoleProgram(host, WriteNewScoresThenStop, folderForWrites).exitStatus,
              ExitStatus::Error);
  }
  EXPECT_EQ(ReadWholeFile(folderForWrites + "/SCORES.TXT"), "\"old\",1\r\n");
  {
    TestHost host(TestOptions());
    EXPECT_EQ(RunConsoleProgram(host, WriteNewScores, folderForWrites).exitStatus, ExitStatus::Ok);
  }
  EXPECT_EQ(ReadWholeFile(folderForWrites + "/SCORES.TXT"), "\"new\",2\r\n");
  std::filesystem::remove_all(folderForWrites);
}

// A player who leaves by a way only the host sees (a closed window) ends the run as the program's
// own end would: the line already written to an open file is kept, not dropped as at EndRun.
void WriteThenWaitForAKey() {
  OpenFile("SCORES.TXT", FileMode::Writing);
  WriteLine({"new", 2.0}, FileStyle::Quoted);
  while (ReadKey().empty()) {
  }
}

struct LeavingCase {
  const char* what;
  void (*leave)();
  ExitStatus exitStatus;
  const char* fileAfter;
};

const LeavingCase Leavings[] = {
    {"finished run", [] { FinishRun(); }, ExitStatus::Ok, "\"new\",2\r\n"},
    {"ended run", [] { EndRun(ExitStatus::Ok, ""); }, ExitStatus::Ok, "\"old\",1\r\n"},
};

TEST(RunEnd, AFinishedRunKeepsTheOpenWriteAndAnEndedOneDropsIt) {
  for (const LeavingCase& c : Leavings) {
    const std::filesystem::path base = FreshGameFolder();
    folderForWrites = (base / "scores").string();
    WriteWholeFile(folderForWrites + "/SCORES.TXT", "\"old\",1\r\n");
    TestHost host(TestOptions());
    host.atWait = c.leave;
    const ProgramEnd end = RunConsoleProgram(host, WriteThenWaitForAKey, folderForWrites);
    EXPECT_EQ(end.exitStatus, c.exitStatus) << c.what;
    EXPECT_EQ(end.message, "") << c.what;
    EXPECT_EQ(ReadWholeFile(folderForWrites + "/SCORES.TXT"), c.fileAfter) << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folderForWrites),
                            std::filesystem::directory_iterator()),
              1)
        << c.what << ": a temporary file was left behind";
    std::filesystem::remove_all(base);
  }
}

// A write that cannot be finished when the player leaves is an error, as at the program's end.
TEST(RunEnd, AFinishedRunWhoseFileCannotBeFinishedIsAFatalStop) {
  SetProgramName("gorvane");
  const std::filesystem::path base = FreshGameFolder();
  folderForWrites = (base / "scores").string();
  TestHost host(TestOptions());
  host.atWait = [] {
    std::filesystem::remove_all(folderForWrites);
    FinishRun();
  };
  const ProgramEnd end = RunConsoleProgram(host, WriteThenWaitForAKey, folderForWrites);
  EXPECT_EQ(end.exitStatus, ExitStatus::Error);
  EXPECT_NE(end.message.find("gorvane: "), std::string::npos) << end.message;
  EXPECT_NE(end.message.find("SCORES.TXT"), std::string::npos) << end.message;
  EXPECT_FALSE(std::filesystem::exists(folderForWrites));
  std::filesystem::remove_all(base);
}

TEST(FatalStop, NamesTheErrorAndTheFileAndExitsWith1) {
  EXPECT_EXIT(
      {
        SetProgramName("gorvane");
        HeadlessConsole console;
        SetFileFolder("/nonexistent-folder-for-tests");
        OpenFile("GORVANE.TOP", FileMode::Reading);
      },
      ::testing::ExitedWithCode(1),
      "^gorvane: File not found \\(error 53\\): /nonexistent-folder-for-tests/GORVANE.TOP");
}

// A console started by hand, outside any run, has nothing to unwind to: it stops the process.
TEST(FatalStop, OutsideARunExitsWith1) {
  EXPECT_EXIT(
      {
        SetProgramName("pelloran");
        HeadlessConsole console;
        FatalStop("the display refused the palette");
      },
      ::testing::ExitedWithCode(1), "^pelloran: the display refused the palette\n");
}

TEST(ErrorTrap, LetsTheCallerSeeTheStatus) {
  HeadlessConsole console;
  SetFileFolder("/nonexistent-folder-for-tests");
  SetErrorTrap(true);
  EXPECT_TRUE(ErrorTrapOn());
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::FileNotFound);
  SetErrorTrap(false);
  EXPECT_FALSE(ErrorTrapOn());
}

TEST(StatusMessage, GivesTheNameTheNumberAndTheDetail) {
  EXPECT_EQ(StatusMessage(Status::InputPastEnd, "GORVANE.TOP"),
            "Input past end of file (error 62): GORVANE.TOP");
  EXPECT_EQ(StatusMessage(Status::TypeMismatch, ""), "Type mismatch (error 13)");
}

}  // namespace
