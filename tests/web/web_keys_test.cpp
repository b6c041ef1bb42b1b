// The web page's key presses as key texts and page actions.
#include "console/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scan_codes.h"

namespace {

struct PressCase {
  const char* code;
  const char* key;
  bool shift;
  bool ctrl;
  bool alt;
  WebKeyAction action;
  std::string text;
};

std::string Ext(ScanCode code) { return ExtendedKeyText(code); }

class WebKeysTest : public testing::TestWithParam<PressCase> {};

TEST_P(WebKeysTest, GivesTheKeyTextOrTheAction) {
  const PressCase& c = GetParam();
  const WebKey key = KeyOfWebPress({c.code, c.key, c.shift, c.ctrl, c.alt, false});
  EXPECT_EQ(key.action, c.action) << c.code << " " << c.key;
  EXPECT_EQ(key.text, c.text) << c.code << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, WebKeysTest,
    testing::Values(
        PressCase{"ArrowUp", "ArrowUp", false, false, false, WebKeyAction::Key, Ext(ScanCode::Up)},
        PressCase{"ArrowRight", "ArrowRight", false, false, false, WebKeyAction::Key,
                  Ext(ScanCode::Right)},
        PressCase{"Home", "Home", false, false, false, WebKeyAction::Key, Ext(ScanCode::Home)},
        PressCase{"PageDown", "PageDown", false, false, false, WebKeyAction::Key,
                  Ext(ScanCode::PgDn)},
        // The keypad without Num Lock: the corners steer diagonally.
        PressCase{"Numpad7", "Home", false, false, false, WebKeyAction::Key, Ext(ScanCode::Home)},
        PressCase{"Numpad3", "PageDown", false, false, false, WebKeyAction::Key,
                  Ext(ScanCode::PgDn)},
        PressCase{"Numpad5", "Clear", false, false, false, WebKeyAction::Key,
                  Ext(ScanCode::Centre)},
        // With Num Lock it types its digit.
        PressCase{"Numpad7", "7", false, false, false, WebKeyAction::Key, "7"},
        PressCase{"Tab", "Tab", false, false, false, WebKeyAction::Key, "\t"},
        PressCase{"Tab", "Tab", true, false, false, WebKeyAction::Key, Ext(ScanCode::ShiftTab)},
        PressCase{"Escape", "Escape", false, false, false, WebKeyAction::Key, "\x1B"},
        PressCase{"Enter", "Enter", false, false, false, WebKeyAction::Key, "\r"},
        PressCase{"NumpadEnter", "Enter", false, false, false, WebKeyAction::Key, "\r"},
        PressCase{"Backspace", "Backspace", false, false, false, WebKeyAction::Key, "\b"},
        PressCase{"Space", " ", false, false, false, WebKeyAction::Key, " "},
        // Letters and digits as typed, whatever the layout puts under them.
        PressCase{"KeyA", "a", false, false, false, WebKeyAction::Key, "a"},
        PressCase{"KeyQ", "A", true, false, false, WebKeyAction::Key, "A"},
        PressCase{"Digit0", "0", false, false, false, WebKeyAction::Key, "0"},
        PressCase{"KeyE", "\xC3\xA9", false, false, false, WebKeyAction::Key, "\x82"},  // é
        PressCase{"F1", "F1", false, false, false, WebKeyAction::Key, Ext(ScanCode::F1)},
        // The page's own keys.
        PressCase{"F9", "F9", false, false, false, WebKeyAction::ToggleMute, ""},
        PressCase{"F11", "F11", false, false, false, WebKeyAction::ToggleFullscreen, ""},
        PressCase{"Enter", "Enter", false, false, true, WebKeyAction::ToggleFullscreen, ""},
        // Left to the browser: its shortcuts, keys that type nothing or more than one character.
        PressCase{"KeyR", "r", false, true, false, WebKeyAction::None, ""},
        PressCase{"ShiftLeft", "Shift", true, false, false, WebKeyAction::None, ""},
        PressCase{"KeyX", "Dead", false, false, false, WebKeyAction::None, ""},
        PressCase{"KeyX", "xy", false, false, false, WebKeyAction::None, ""},
        PressCase{"KeyX", "\xE2\x82", false, false, false, WebKeyAction::None, ""},
        // A character code page 437 lacks.
        PressCase{"KeyX", "\xE2\x82\xAC", false, false, false, WebKeyAction::None, ""}));

TEST(WebKeys, PageKeysHeldDownActOnce) {
  EXPECT_EQ(KeyOfWebPress({"F9", "F9", false, false, false, true}).action, WebKeyAction::None);
  EXPECT_EQ(KeyOfWebPress({"F11", "F11", false, false, false, true}).action, WebKeyAction::None);
  // A game key held down repeats, as it does on a keyboard.
  EXPECT_EQ(KeyOfWebPress({"ArrowUp", "ArrowUp", false, false, false, true}).text,
            ExtendedKeyText(ScanCode::Up));
}

}  // namespace
