// The key card of a paused front-end: one frame of even rows around the program's keys, the
// front-end's (the window's only in a window) and "any key resumes", never wider than 80 columns.
#include "console/host_support/key_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first row that holds `text`; empty when none does.
std::string RowWith(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return row;
  }
  return {};
}

bool HasRow(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(KeyCard, FramesTheProgramsKeysAndTheFrontEndsInRowsOfOneWidth) {
  const char* keys = "  Space           stop\n  Esc             leave\n";
  struct Case {
    bool window;
    bool showsF12;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    const std::vector<std::string> rows = KeyCardRows(keys, c.window);
    ASSERT_GE(rows.size(), 9u);
    // An even width: centred on 80 columns with the same margin each side.
    EXPECT_EQ(rows.front().size() % 2, 0u) << rows.front().size();
    for (const std::string& row : rows) {
      EXPECT_EQ(row.size(), rows.front().size()) << row;
      EXPECT_LE(row.size(), 80u);
    }
    EXPECT_EQ(rows.front().front(), '\xDA');
    EXPECT_EQ(rows.back().back(), '\xD9');
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
      EXPECT_EQ(rows[i].front(), '\xB3');
      EXPECT_EQ(rows[i].back(), '\xB3');
    }
    EXPECT_TRUE(HasRow(rows, "PAUSED"));
    EXPECT_TRUE(HasRow(rows, "  Space           stop"));
    EXPECT_TRUE(HasRow(rows, "  Esc             leave"));
    EXPECT_TRUE(HasRow(rows, "  F1, Pause       pause"));
    EXPECT_TRUE(HasRow(rows, "  F9              sound off / on"));
    EXPECT_EQ(HasRow(rows, "  F12"), c.showsF12) << c.window;
    EXPECT_NE(rows[rows.size() - 2].find("any key resumes"), std::string::npos);
  }
}

// The front-end's keys stand in the help's two columns: every description starts where the
// program's own do, two blanks or more after its key's name.
TEST(KeyCard, LinesUpEveryDescriptionInOneColumn) {
  const std::vector<std::string> rows = KeyCardRows("  Space           stop\n", true);
  const std::size_t column = RowWith(rows, "Space").find("stop");
  ASSERT_NE(column, std::string::npos);
  struct Key {
    const char* name;
    const char* description;
  };
  for (const Key key :
       {Key{"F1, Pause", "pause; any key"}, Key{"F9", "sound off"}, Key{"Ctrl+C", "quit at once"},
        Key{"F11, Alt+Enter", "in a window: full"}, Key{"F12", "in a window: save"}}) {
    const std::string row = RowWith(rows, key.name);
    EXPECT_EQ(row.find(key.description), column) << key.name;
    EXPECT_EQ(row.substr(column - 2, 2), "  ") << key.name << ": two blanks end the name";
  }
}

TEST(KeyCard, CutsALineTooLongForEightyColumns) {
  const std::string longLine = "  " + std::string(100, 'x');
  const std::vector<std::string> rows = KeyCardRows(longLine + "\n", false);
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 80u);
  EXPECT_TRUE(HasRow(rows, "  " + std::string(76, 'x') + "\xB3"));
}

}  // namespace
