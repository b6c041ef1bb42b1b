// Fatal stops: an untrapped failure ends the program with a message naming the error and the
// file, status 1; with trapping on the caller sees the status instead.
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/headless_console.h"

namespace {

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

TEST(FatalStop, CanBeCalledDirectly) {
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
