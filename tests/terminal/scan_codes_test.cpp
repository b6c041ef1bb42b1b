// One table of extended keys: a key that a script names reaches the game as the same key text
// that the terminal gives for that key.
#include "console/scan_codes.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/headless/key_script.h"
#include "console/terminal/key_decode.h"

namespace {

TEST(ScanCodes, EveryScriptKeyNameTypesWhatTheTerminalKeyGives) {
  const std::map<std::string, int> terminalKeys = {
      {"Shift+Tab", KEY_BTAB}, {"Home", KEY_HOME},   {"Up", KEY_UP},   {"PgUp", KEY_PPAGE},
      {"Left", KEY_LEFT},      {"Right", KEY_RIGHT}, {"End", KEY_END}, {"Down", KEY_DOWN},
      {"PgDn", KEY_NPAGE},     {"F2", KEY_F(2)},     {"F3", KEY_F(3)}, {"F4", KEY_F(4)},
      {"F5", KEY_F(5)},        {"F6", KEY_F(6)},     {"F7", KEY_F(7)}, {"F8", KEY_F(8)},
      {"F10", KEY_F(10)},
  };
  for (const NamedScanCode& named : ScriptKeyNames) {
    const std::string name(named.name);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(name, steps, error)) << name << ": " << error;
    ASSERT_EQ(steps.size(), 1u) << name;
    // The terminal keeps F9 as its mute switch and F1 as its pause.
    if (name == "F9" || name == "F1") continue;
    const auto terminalKey = terminalKeys.find(name);
    ASSERT_NE(terminalKey, terminalKeys.end()) << name << " has no terminal key in this test";
    const DecodedKey decoded = DecodeKey(true, static_cast<unsigned>(terminalKey->second), true);
    EXPECT_EQ(decoded.action, KeyAction::Key) << name;
    EXPECT_EQ(decoded.text, steps[0].key) << name;
  }
}

}  // namespace
