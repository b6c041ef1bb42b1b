// The score box: its screen, the congratulation and saving tests on their four combinations, the
// stable sort, PELLORAN.TOP byte for byte and read back, damaged files, a failed write, and a
// game ended by Esc.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "marble/score_box.h"
#include "marble/state.h"
#include "tests/marble/marble_fixture.h"

namespace pelloran {
namespace {

constexpr double WarbleClick_hz = 2700;

std::string EmptyLines(int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += "\"\",0,0,\"\"\r\n";
  return lines;
}

// A file of ten entries "E10" (best, score 10 x 10) down to "E1" (score 10).
std::string TenEntries(int tenthScore = 10) {
  std::string lines;
  for (int k = 10; k >= 1; --k) {
    const int score = k == 1 ? tenthScore : 10 * k + tenthScore - 10;
    lines += "\"E" + std::to_string(k) + "\"," + std::to_string(score) + ",1,\"02JAN00\"\r\n";
  }
  return lines;
}

struct ScoreBoxTest : MarbleTest {
  void SetUp() override { Start("", "2005-03-07 10:00:00"); }

  std::filesystem::path FilePath() const { return folder / ScoreBoxFile; }
  void PutFile(const std::string& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary);
    out << bytes;
  }
  std::string FileContents() const {
    std::ifstream in(FilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Slot `winner` has won with `score` points and `marbles` balls in row G.
  void Won(std::int16_t winner, const std::string& name, std::int16_t score, std::int16_t marbles) {
    PlayerSlot& slot = state.PlayerTable.at(winner);
    slot.name = name;
    slot.colour = static_cast<std::int16_t>(winner + 8);
    slot.gameScore = score;
    slot.ballsInRowG = marbles;
  }
  void OpenBox() {
    state.scoreBoxOpened = true;
    state.scoreFile = ScoreBoxFile;
    state.lineFormat = ScoreBoxLineFormat;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int k = 10; k >= 1; --k) names.push_back(state.TopTen.at(k).name);
    return names;
  }
};

TEST_F(ScoreBoxTest, FirstWinWithNoFileShowsTheBoxCongratulatesAndWritesTenLines) {
  Won(1, "Ann", 120, 2);
  ShowScoreBox(1);
  EXPECT_EQ(FileContents(), "\"Ann\",120,2,\"07MAR05\"\r\n" + EmptyLines(9));
  // The frame: 62 columns from column 9, the title centred between the corners.
  EXPECT_EQ(Row(3), std::string(80, ' '));
  std::string top = std::string(8, ' ') + " ╔" + "═════════════" +
                    " [ PELLORAN TOP TEN SCOREBOX ] " + "══════════════" + "╗ " +
                    std::string(10, ' ');
  EXPECT_EQ(Row(4), top);
  std::string side =
      std::string(8, ' ') + " ║" + std::string(58, ' ') + "║ " + std::string(10, ' ');
  std::string bottom = std::string(8, ' ') + " ╚";
  for (int k = 0; k < 58; ++k) bottom += "═";
  bottom += "╝ " + std::string(10, ' ');
  EXPECT_EQ(Row(20), bottom);
  EXPECT_EQ(Row(19), side);
  // The ten lines as read before the saving: all empty on the first visit.
  const std::string emptyLine = "                 Score:     0   Marbles: 0          ";
  for (int row = 6; row <= 15; ++row) EXPECT_EQ(Cells(row, 14, 52), emptyLine) << row;
  EXPECT_EQ(Cells(16, 14, 26), "Best Current Score:      0");
  EXPECT_EQ(Cells(17, 14, 20), "  CONGRATULATIONS!  ");
  EXPECT_EQ(Cells(18, 14, 52), "Ann              Score:   120   Marbles: 2   07MAR05");
  EXPECT_EQ(AttributeAt(18, 14), "90") << "this game's line in the winner's colour";
  EXPECT_EQ(AttributeAt(16, 14), "e0");
  EXPECT_EQ(AttributeAt(4, 10), "c0");
  EXPECT_EQ(TonesAt(WarbleClick_hz), 1) << "the warble sounds with the sound off";
  EXPECT_EQ(state.bestScore, 120);
}

TEST_F(ScoreBoxTest, TheSavedFileIsShownAtTheNextVisit) {
  Won(1, "Ann", 120, 2);
  ShowScoreBox(1);
  Won(2, "Bob", 90, 1);
  ClearScreen();
  ShowScoreBox(2);
  EXPECT_EQ(Cells(6, 14, 52), "Ann              Score:   120   Marbles: 2   07MAR05");
  EXPECT_EQ(Cells(7, 14, 52), "                 Score:     0   Marbles: 0          ");
  EXPECT_EQ(Cells(16, 14, 26), "Best Current Score:    120");
  EXPECT_EQ(Cells(17, 14, 20), "  CONGRATULATIONS!  ") << "90 beats the tenth entry (0)...";
  EXPECT_EQ(FileContents(), "\"Ann\",120,2,\"07MAR05\"\r\n" + EmptyLines(9))
      << "...but stays below the best score of the run and is not saved";
}

// The congratulation and the saving use different tests.
TEST_F(ScoreBoxTest, CongratulationAndSavingOnTheirFourCombinations) {
  const struct {
    const char* name;
    int tenthScore;  // of the file
    std::int16_t bestScore;
    std::int16_t score;
    bool congratulated;
    bool saved;
  } cases[] = {
      {"beats the tenth and the best", 50, 40, 60, true, true},
      {"beats the tenth and equals the best", 50, 60, 60, true, true},
      {"beats the tenth, below the best", 50, 100, 60, true, false},
      {"beats the best, not the tenth", 80, 40, 60, true, false},
      {"equals the tenth, beats the best", 60, 0, 60, true, false},
      {"neither", 80, 100, 60, false, false},
  };
  for (const auto& c : cases) {
    Start("", "2005-03-07 10:00:00");
    const std::string file = TenEntries(c.tenthScore);
    PutFile(file);
    state.bestScore = c.bestScore;
    Won(2, "Cat", c.score, 1);
    ShowScoreBox(2);
    EXPECT_EQ(Cells(17, 14, 20) == "  CONGRATULATIONS!  ", c.congratulated) << c.name;
    EXPECT_EQ(TonesAt(WarbleClick_hz), c.congratulated ? 1 : 0) << c.name;
    EXPECT_EQ(FileContents() != file, c.saved) << c.name;
    if (c.saved) {
      EXPECT_NE(FileContents().find("\"Cat\",60,1,\"07MAR05\"\r\n"), std::string::npos) << c.name;
      EXPECT_EQ(FileContents().find("\"E1\""), std::string::npos) << c.name << ": E1 dropped";
    }
    EXPECT_EQ(state.bestScore, std::max(c.bestScore, c.score)) << c.name;
  }
}

TEST_F(ScoreBoxTest, TheSortIsStableSoANewEntryStaysBelowAnEqualOlderOne) {
  OpenBox();
  const int scores[] = {50, 10, 20, 50, 30, 40, 50, 60, 70, 80, 90};  // slots 0-10
  for (int k = 0; k <= 10; ++k) {
    state.TopTen.at(k) = {"S" + std::to_string(k), static_cast<float>(scores[k]), 1, ""};
  }
  SortTopTen();
  EXPECT_EQ(Names(), (std::vector<std::string>{"S10", "S9", "S8", "S7", "S6", "S3", "S0", "S5",
                                               "S4", "S2"}));
  EXPECT_EQ(state.TopTen[0].name, "S1") << "slot 0 holds the dropped entry";
}

TEST_F(ScoreBoxTest, AWinEqualToAnEntryIsSavedBelowIt) {
  PutFile(TenEntries(10));  // E5 scored 50
  Won(1, "New", 50, 3);
  ShowScoreBox(1);
  const std::string file = FileContents();
  EXPECT_LT(file.find("\"E5\",50"), file.find("\"New\",50,3"));
  EXPECT_LT(file.find("\"New\",50,3"), file.find("\"E4\",40"));
}

// A double quote would end the name early when read back; it is stored as the file writer
// stores every quote in a quoted text, and the file reads back as ten whole entries.
TEST_F(ScoreBoxTest, TheFileRoundTripsAndAQuoteInANameKeepsItsLineWhole) {
  OpenBox();
  for (int k = 1; k <= 10; ++k) {
    state.TopTen.at(k) = {"P" + std::to_string(k), static_cast<float>(100 * k),
                          static_cast<float>(k % 5), "0" + std::to_string(k % 10) + "MAY99"};
  }
  state.TopTen[7].name = "Al \"Ace\", B";
  state.TopTen[3].score = -40;
  WriteTopTen();
  const std::string file = FileContents();
  EXPECT_EQ(file.substr(0, 24), "\"P10\",1000,0,\"00MAY99\"\r\n");
  EXPECT_NE(file.find("\r\n\"Al 'Ace', B\",700,2,\"07MAY99\"\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n\"P3\",-40,3,\"03MAY99\"\r\n"), std::string::npos);
  const auto written = state.TopTen;
  state.TopTen = {};
  ReadTopTen();
  for (int k = 1; k <= 10; ++k) {
    const std::string name = k == 7 ? "Al 'Ace', B" : written.at(k).name;
    EXPECT_EQ(state.TopTen.at(k).name, name) << k;
    EXPECT_EQ(state.TopTen.at(k).score, written.at(k).score) << k;
    EXPECT_EQ(state.TopTen.at(k).marbles, written.at(k).marbles) << k;
    EXPECT_EQ(state.TopTen.at(k).date, written.at(k).date) << k;
  }
}

// A line that cannot be read as a whole entry is passed over and the lines after it are read:
// a damaged line costs no other. Any finite number is taken as written. The slots not filled
// keep what they held.
TEST_F(ScoreBoxTest, ADamagedLineIsPassedOverAndTheLinesAfterItAreRead) {
  const std::string good = "\"A\",30,1,\"01JAN00\"\r\n\"B\",20,1,\"01JAN00\"\r\n";
  const std::string after = "\"Y\",8,1,\"01JAN00\"\r\n\"Z\",6,1,\"01JAN00\"\r\n";
  const std::vector<std::string> around = {"A", "B", "Y", "Z"};
  std::string tenWithABadLine;
  for (int k = 10; k >= 1; --k) {
    tenWithABadLine += "\"E" + std::to_string(k) + "\"," + std::to_string(10 * k) + ",1,\"x\"\r\n";
    if (k == 6) tenWithABadLine += "\"bad\",ten,1,\"x\"\r\n";
  }
  std::vector<std::string> tenNames;
  for (int k = 10; k >= 1; --k) tenNames.push_back("E" + std::to_string(k));
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;  // slots 10, 9, ... that were filled
  } cases[] = {
      {"ten good lines", TenEntries(), tenNames},
      {"twelve lines: only ten are read", TenEntries() + TenEntries(), tenNames},
      {"a bad line among ten good ones", tenWithABadLine, tenNames},
      {"empty file", "", {}},
      {"binary bytes", good + "\"C\x01\x02\",10,1,\"x\"\r\n" + after, around},
      {"a huge line", good + "\"" + std::string(60000, 'h') + "\",1,1,\"x\"\r\n" + after, around},
      {"a line past 64 KiB ends the reading",
       good + "\"" + std::string(70000, 'h') + "\",1,1,\"x\"\r\n" + after,
       {"A", "B"}},
      {"a missing field", good + "\"C\",10,1\r\n" + after, around},
      {"an extra field", good + "\"C\",10,1,\"x\",\"y\"\r\n" + after, around},
      {"a name alone", good + "\"C\"\r\n" + after, around},
      {"a score that is no number", good + "\"C\",ten,1,\"x\"\r\n" + after, around},
      {"a score beyond any real", good + "\"C\",1E+39,1,\"x\"\r\n" + after, around},
      {"an unclosed quote", "\"A,30,1,\"01JAN00\"\r\n" + good + after, around},
      {"blank lines and a word", good + "\r\n\r\n  words \r\n" + after, around},
      {"line ends without the CR", "\"A\",30,1,\"01JAN00\"\n\"B\",20,1,\"01JAN00\"\n", {"A", "B"}},
      {"a damaged last line without its end", good + "\"C\",1", {"A", "B"}},
  };
  for (const auto& c : cases) {
    OpenBox();
    for (int k = 1; k <= 10; ++k) state.TopTen.at(k) = {"kept", -1, 0, ""};
    PutFile(c.bytes);
    ReadTopTen();
    std::vector<std::string> expected = c.names;
    expected.resize(10, "kept");
    EXPECT_EQ(Names(), expected) << c.name;
    EXPECT_FALSE(state.scoreFileKept) << c.name;
  }
}

// Scores and marble counts wider than this program writes are read as written and kept in the
// file at the next save; the box shows them widened behind a "%", and cuts at the frame only a
// line so wide that it would run over it.
TEST_F(ScoreBoxTest, WideNumbersFromTheFileAreReadAsWrittenAndKept) {
  const std::string wide = "\"Wide\",40000,3,\"01JAN00\"\r\n\"Huge\",1E+20,12,\"01JAN00\"\r\n";
  PutFile(wide + TenEntries().substr(0, 8 * 23));
  Won(1, "Ann", 500, 2);
  ShowScoreBox(1);
  EXPECT_EQ(state.TopTen[10].score, 1E+20f) << "sorted for the save";
  EXPECT_EQ(state.TopTen[10].marbles, 12);
  EXPECT_EQ(state.TopTen[9].score, 40000);
  EXPECT_EQ(Cells(6, 14, 56), "Wide             Score: %40,000   Marbles: 3   01JAN00 ║");
  EXPECT_EQ(Cells(7, 14, 55), "Huge             Score: %100,000,002,004,087,734,272   ");
  EXPECT_EQ(Cells(7, 68, 2), " ║") << "the frame stays whole";
  const std::string file = FileContents();
  EXPECT_EQ(file.substr(0, 53),
            "\"Huge\",1E+20,12,\"01JAN00\"\r\n\"Wide\",40000,3,\"01JAN00\"\r\n");
  EXPECT_NE(file.find("\r\n\"Ann\",500,2,\"07MAR05\"\r\n"), std::string::npos) << file;
}

TEST_F(ScoreBoxTest, AFolderNamedLikeTheFileIsNeitherReadNorReplaced) {
  std::filesystem::create_directory(FilePath());
  Won(1, "Ann", 120, 2);
  ShowScoreBox(1);
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
  EXPECT_EQ(Cells(17, 14, 20), "  CONGRATULATIONS!  ");
  EXPECT_EQ(state.bestScore, 120);
}

TEST_F(ScoreBoxTest, AWriteThatFailsMidwayKeepsTheOldTenEntries) {
  const std::string old = TenEntries();
  PutFile(old);
  EXPECT_EXIT(
      {
        // A file size limit makes the disk "full" after three lines.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 60;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Won(1, "Ann", 500, 2);
        ShowScoreBox(1);
        std::_Exit(state.bestScore == 500 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileContents(), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator{}),
            1)
      << "no temporary file left";
}

// After Esc nobody has won: this game's line is invisible, and nothing is congratulated or
// saved, even when the file's scores lie below the empty entry's 0.
TEST_F(ScoreBoxTest, AGameEndedByEscIsNeverCongratulatedNorSaved) {
  std::string file;
  for (int k = 1; k <= 10; ++k) file += "\"N\"," + std::to_string(-10 * k) + ",0,\"01JAN00\"\r\n";
  PutFile(file);
  state.PlayerTable[1] = {"Ann", 9, 0, 0, 0, 0};
  ShowScoreBox(0);
  EXPECT_EQ(FileContents(), file);
  EXPECT_EQ(Cells(17, 11, 58), std::string(58, ' '));
  EXPECT_EQ(TonesAt(WarbleClick_hz), 0);
  EXPECT_EQ(AttributeAt(18, 14), "00") << "drawn black on black";
  EXPECT_EQ(Cells(6, 14, 52), "N                Score:   -10   Marbles: 0   01JAN00");
  EXPECT_EQ(state.bestScore, 0);
}

TEST_F(ScoreBoxTest, AScoreTooWideForItsFieldShowsWidenedBehindAPercentSign) {
  state.bestScore = 32767;
  Won(3, "Max", 32767, 4);
  ShowScoreBox(3);
  EXPECT_EQ(Cells(18, 14, 54), "Max              Score: %32,767   Marbles: 4   07MAR05");
  EXPECT_EQ(Cells(16, 14, 28), "Best Current Score:  %32,767");
}

}  // namespace
}  // namespace pelloran
