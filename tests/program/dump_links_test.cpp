// The headless dumps (--screen, --png, --tones) replace their files as saves do, so a symbolic
// link as a dump's target is followed only when it is the player's own and names a file of theirs
// in the same folder; every case aims at decoy files in the test's own folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "program/entry.h"
#include "tests/support/program_runs.h"

namespace {

void Greet() {
  SetTextWidth(40);
  PrintText("hello");
}

const ProgramInfo GreetProgram{"greet", "says hello", "", Greet};

struct DumpLinkTest : ::testing::TestWithParam<const char*> {
  DumpLinkTest() : folder(FreshGameFolder()) {
    std::filesystem::create_directory(folder / "sub");
    WriteWholeFile(folder / "sub" / "decoy", "decoy");
    WriteWholeFile(folder / "real", "old dump");
  }
  ~DumpLinkTest() override { std::filesystem::remove_all(folder); }

  GameRun DumpThroughLink(const std::string& aim) const {
    std::filesystem::create_symlink(aim, folder / "dump");
    return RunProgramWith(GreetProgram, {"--headless", "--dir", (folder / "scores").string(),
                                         GetParam(), (folder / "dump").string()});
  }
  bool NoTemporaryLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().front() == '.') return false;
    }
    return true;
  }

  std::filesystem::path folder;
};

TEST_P(DumpLinkTest, ALinkOutOfItsFolderIsRefusedAndLeftAsItIs) {
  const GameRun run = DumpThroughLink("sub/decoy");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find((folder / "dump").string() +
                            ": a symbolic link to a file outside its folder, not followed"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(std::filesystem::read_symlink(folder / "dump"), "sub/decoy");
  EXPECT_EQ(ReadWholeFile(folder / "sub" / "decoy"), "decoy");
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_P(DumpLinkTest, AnOwnLinkToAFileInItsFolderIsFollowed) {
  const GameRun run = DumpThroughLink("real");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(std::filesystem::read_symlink(folder / "dump"), "real");
  EXPECT_NE(ReadWholeFile(folder / "real"), "old dump");
  EXPECT_FALSE(ReadWholeFile(folder / "real").empty());
  EXPECT_EQ(ReadWholeFile(folder / "sub" / "decoy"), "decoy");
  EXPECT_TRUE(NoTemporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(Dumps, DumpLinkTest, ::testing::Values("--screen", "--png", "--tones"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace
