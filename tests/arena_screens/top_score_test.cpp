// The top-score file: its exact line, reading it back, and damaged files.
#include "arena/top_score.h"
#include <ostream>

#include <fstream>
#include <sstream>

#include "tests/arena_screens/screen_test.h"
#include "tests/support/test_folder.h"

namespace gorvane {

namespace {

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct StoreCase {
  float score;
  const char* line;  // the file's whole content
  float readBack;
};

// Names the case in test output.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.score; }

class TopScoreStore : public ScreenTest, public ::testing::WithParamInterface<StoreCase> {};

// The line is date ", " time "," and the plain-style number; it reads back to the same score.
TEST_P(TopScoreStore, WritesTheExactLineAndReadsItBack) {
  const StoreCase& c = GetParam();
  Start();
  StoreTopScore(c.score);
  EXPECT_EQ(ReadWholeFile(folder / "GORVANE.TOP"), c.line);
  state.topScore = 0;
  LoadTopScore();
  EXPECT_FLOAT_EQ(state.topScore, c.readBack);
  EXPECT_FALSE(ErrorTrapOn());
}

INSTANTIATE_TEST_SUITE_P(
    Scores, TopScoreStore,
    ::testing::Values(StoreCase{2725, "01-01-2000, 12:00:00, 2725 \r\n", 2725},
                      StoreCase{99999, "01-01-2000, 12:00:00, 99999 \r\n", 99999},
                      // 10 / 0.38 leaves a fraction: 2826.31579 kept to 7 digits.
                      StoreCase{2826.3158f, "01-01-2000, 12:00:00, 2826.316 \r\n", 2826.316f},
                      StoreCase{1716.5f, "01-01-2000, 12:00:00, 1716.5 \r\n", 1716.5f}));

struct LoadCase {
  const char* name;
  std::string bytes;
  float topScore;
};

// Names the case in test output.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class TopScoreLoad : public ScreenTest, public ::testing::WithParamInterface<LoadCase> {};

// What cannot be read is no record: topScore stays 0, and the start goes on. A finite number is
// the record as stored, whatever its size or sign.
TEST_P(TopScoreLoad, DamagedOrPartialFilesLeaveNoRecord) {
  const LoadCase& c = GetParam();
  Start();
  WriteWhole(folder / "GORVANE.TOP", c.bytes);
  LoadTopScore();
  EXPECT_FLOAT_EQ(state.topScore, c.topScore) << c.name;
  EXPECT_FALSE(ErrorTrapOn());
}

std::string BinaryBytes() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) % 256);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TopScoreLoad,
    ::testing::Values(LoadCase{"good", "01-01-2000, 12:00:14, 2725 \r\n", 2725},
                      LoadCase{"empty", "", 0}, LoadCase{"date only", "01-01-2000\r\n", 0},
                      LoadCase{"date and time only", "01-01-2000, 12:00:14,\r\n", 0},
                      LoadCase{"score not a number", "01-01-2000, 12:00:14, abc \r\n", 0},
                      LoadCase{"negative score", "01-01-2000, 12:00:14, -5 \r\n", -5},
                      LoadCase{"score above the cap", "01-01-2000, 12:00:14, 150000 \r\n", 150000},
                      LoadCase{"score at the cap", "01-01-2000, 12:00:14, 99999 \r\n", 99999},
                      LoadCase{"binary bytes", BinaryBytes(), 0},
                      LoadCase{"huge line", std::string(4 << 20, 'x'), 0},
                      LoadCase{"huge number",
                               "01-01-2000, 12:00:14, " + std::string(100000, '9') + "\r\n", 0}));

TEST_F(ScreenTest, MissingFileLeavesNoRecord) {
  Start();
  LoadTopScore();
  EXPECT_EQ(state.topScore, 0);
  EXPECT_FALSE(ErrorTrapOn());
}

TEST_F(ScreenTest, FolderInPlaceOfTheFileLeavesNoRecord) {
  Start();
  std::filesystem::create_directory(folder / "GORVANE.TOP");
  LoadTopScore();
  EXPECT_EQ(state.topScore, 0);
  EXPECT_FALSE(ErrorTrapOn());
}

// A store that cannot replace the file is a fatal stop naming the error.
TEST_F(ScreenTest, FailedStoreStopsTheProgramNamingTheError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Start();
  std::filesystem::create_directory(folder / "GORVANE.TOP");
  std::filesystem::create_directory(folder / "GORVANE.TOP" / "inside");
  EXPECT_EXIT(StoreTopScore(4525), ::testing::ExitedWithCode(1), "error [0-9]+.*GORVANE");
}

}  // namespace

}  // namespace gorvane
