// Key scripts of the headless host: key names, single characters, quoted texts and pauses.
#include "console/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_console.h"

namespace {

std::vector<std::string> Keys(const std::vector<ScriptStep>& steps) {
  std::vector<std::string> keys;
  for (const ScriptStep& step : steps) keys.push_back(step.key);
  return keys;
}

struct NamedKeyCase {
  const char* token;
  std::string key;
};

TEST(KeyScript, NamesTheKeysTheGamesUse) {
  const NamedKeyCase cases[] = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Space", " "},
      {"Tab", "\t"},
      {"Backspace", "\b"},
      {"Shift+Tab", ExtendedKey(15)},
      {"Home", ExtendedKey(71)},
      {"Up", ExtendedKey(72)},
      {"PgUp", ExtendedKey(73)},
      {"Left", ExtendedKey(75)},
      {"Right", ExtendedKey(77)},
      {"End", ExtendedKey(79)},
      {"Down", ExtendedKey(80)},
      {"PgDn", ExtendedKey(81)},
      {"F1", ExtendedKey(59)},
      {"F9", ExtendedKey(67)},
      {"F10", ExtendedKey(68)},
      {"a", "a"},
      {"Z", "Z"},
      {"7", "7"},
      {"\"", "\""},
      {"\xC3\xA9", "\x82"},  // e acute is code 130
  };
  for (const NamedKeyCase& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.token, steps, error)) << c.token << ": " << error;
    ASSERT_EQ(steps.size(), 1u) << c.token;
    EXPECT_EQ(steps[0].key, c.key) << c.token;
  }
}

TEST(KeyScript, TypesQuotedTextsCharacterByCharacterAndKeepsPauses) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("\"Hi there\" wait:1.5\n Enter\twait:0 y", steps, error)) << error;
  EXPECT_EQ(Keys(steps),
            (std::vector<std::string>{"H", "i", " ", "t", "h", "e", "r", "e", "", "\r", "", "y"}));
  EXPECT_DOUBLE_EQ(steps[8].pause_s, 1.5);
  EXPECT_DOUBLE_EQ(steps[10].pause_s, 0);
}

TEST(KeyScript, NamesTheFirstBadToken) {
  for (const char* bad : {"F11", "F0", "wait:", "wait:x", "wait:-1", "Enterr", "ab",
                          "\"unterminated", "\"snow \xE2\x98\x83\""}) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(std::string("Enter ") + bad, steps, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(KeyScript, AnEmptyScriptHasNoSteps) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(" \n\t ", steps, error));
  EXPECT_TRUE(steps.empty());
}

}  // namespace
