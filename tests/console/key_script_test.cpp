// Key scripts of the headless host: key names, single characters, quoted texts and pauses.
#include "console/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/host/run.h"
#include "tests/support/headless_console.h"

namespace {

// Keeps only the key of each step. A pause has an empty key, so it shows in a comparison as "" and
// its length must be checked apart.
std::vector<std::string> Keys(const std::vector<ScriptStep>& steps) {
  std::vector<std::string> keys;
  for (const ScriptStep& step : steps) keys.push_back(step.key);
  return keys;
}

// The key is a std::string because an extended key starts with a zero byte, at which a plain C
// string would end.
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
  // The quoted text fills steps 0 to 7, its blank included, so the pauses stand at 8 and 10. A
  // wait of 0 still makes a step of its own.
  EXPECT_EQ(Keys(steps),
            (std::vector<std::string>{"H", "i", " ", "t", "h", "e", "r", "e", "", "\r", "", "y"}));
  EXPECT_DOUBLE_EQ(steps[8].pause_s, 1.5);
  EXPECT_DOUBLE_EQ(steps[10].pause_s, 0);
}

TEST(KeyScript, NamesTheFirstBadToken) {
  // Each bad token follows a good Enter, so one valid key does not save a script. The last text is
  // properly closed: it is refused for a character that no key can give.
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

// A script that arrives in pieces gives the same steps as the whole script, wherever it is cut:
// inside a name, a wait, a quoted text, a UTF-8 letter, or right after a lone quote.
TEST(KeyScriptReader, PiecesGiveTheStepsOfTheWholeScript) {
  const std::string script =
      "Enter \"Hi, \xC3\xA9t\xC3\xA9\" wait:1.25 Shift+Tab \" \"x\"y F10\n\xC3\xA9";
  std::vector<ScriptStep> whole;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(script, whole, error)) << error;
  // Both cuts run from the start to the very end, so empty pieces are covered too, and a cut can
  // fall between the two bytes of an accented letter.
  for (std::size_t cut = 0; cut <= script.size(); ++cut) {
    for (std::size_t second = cut; second <= script.size(); second += 3) {
      KeyScriptReader reader;
      std::vector<ScriptStep> steps;
      reader.Add(script.substr(0, cut));
      // TakeSteps has to append: the same vector passes through all three calls and is then
      // compared with the whole script.
      ASSERT_TRUE(reader.TakeSteps(steps, error)) << cut << ": " << error;
      reader.Add(script.substr(cut, second - cut));
      ASSERT_TRUE(reader.TakeSteps(steps, error)) << cut << ": " << error;
      reader.Add(script.substr(second));
      // The script ends in a letter with no blank after it, so Finish has to come before the last
      // TakeSteps to mark that token as complete.
      reader.Finish();
      ASSERT_TRUE(reader.TakeSteps(steps, error)) << cut << ": " << error;
      EXPECT_TRUE(reader.Finished());
      ASSERT_EQ(Keys(steps), Keys(whole)) << "cut at " << cut << " and " << second;
      // Step 8 is the wait: Enter is step 0 and the seven characters of the quoted text are 1 to
      // 7.
      EXPECT_DOUBLE_EQ(steps[8].pause_s, 1.25);
    }
  }
}

TEST(KeyScriptReader, RefusesABadTokenAndATokenPastTheLimit) {
  KeyScriptReader bad;
  std::vector<ScriptStep> steps;
  std::string error;
  bad.Add("Enter Ente");
  EXPECT_TRUE(bad.TakeSteps(steps, error)) << "Ente may still become Enter";
  // The blank ends the token, which is now judged as one word joined from both pieces.
  bad.Add("rr ");
  EXPECT_FALSE(bad.TakeSteps(steps, error));
  EXPECT_EQ(error, "unknown key: Enterr");

  KeyScriptReader endless;
  const std::string piece(KeyScriptPieceBytes, 'x');
  bool refused = false;
  endless.Add("\"");
  // The bound lies one piece past the limit, so a reader that never refuses fails the test instead
  // of looping for ever.
  for (std::size_t held = 0; held <= KeyScriptLimitBytes + piece.size() && !refused;
       held += piece.size()) {
    endless.Add(piece);
    refused = !endless.TakeSteps(steps, error);
  }
  EXPECT_TRUE(refused) << "a quoted text that never closes";
  EXPECT_EQ(error, "a token longer than 4 MiB");
}

// Pauses that add up past what a 64-bit count of microseconds holds (a million of the longest,
// 10^13 s in all) keep the next key back for good; they never wrap round and hand it over early.
bool keyArrived = false;
// Returns only once a key is read, so the flag stays false when the host ends the run first.
void WaitForAKey() {
  while (ReadKey().empty()) {
  }
  keyArrived = true;
}

TEST(KeyScriptPauses, PausesPastTheCounterRangeKeepTheKeyBack) {
  HeadlessOptions options;
  // Together 10^19 microseconds, while a signed 64-bit count ends near 9.2 * 10^18. No single
  // pause comes near that; only the sum does.
  options.keys.assign(1000000, ScriptStep{"", 1e7});
  options.keys.push_back({"x", 0});
  options.maxSeconds = 30;
  HeadlessHost host(std::move(options));
  // The flag outlives a test run, so it is cleared in case the test is repeated in one process.
  keyArrived = false;
  const ProgramEnd end = RunConsoleProgram(host, WaitForAKey);
  EXPECT_FALSE(keyArrived);
  EXPECT_EQ(end.exitStatus, ExitStatus::HeadlessLimit) << end.message;
  // The message shows that it was the time limit that ended the run.
  EXPECT_NE(end.message.find("time limit"), std::string::npos) << end.message;
}

}  // namespace
