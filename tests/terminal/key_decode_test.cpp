// Key decoding: the classic key texts for ncurses keys and typed characters.
#include "console/terminal/key_decode.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

// Runs tables of keys through DecodeKey, which takes a function-key flag, a key number and a UTF-8
// flag and gives an action with a text. Keys that type no character are expected as two
// characters, a zero and a scan code. Ext builds that pair by count, since a string made from a
// plain literal would end at the zero. The other tests look at the action alone, for keys the host
// handles itself and for keys that are dropped.
std::string Ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

struct KeyCase {
  const char* name;
  // Needed because the number alone is ambiguous: KEY_UP is 259, which as a character is U+0103, a
  // letter.
  bool isFunctionKey;
  unsigned key;
  std::string text;
};

TEST(KeyDecode, KeysBecomeClassicTexts) {
  // F8 and F10 follow 58 + n, giving 66 and 68, but F11 and F12 jump to 133 and 134. Typed Unicode
  // letters come back as one byte of code page 437.
  const KeyCase cases[] = {
      {"letter", false, 'a', "a"},
      {"digit", false, '7', "7"},
      {"space", false, ' ', " "},
      {"Enter as CR", false, '\r', "\r"},
      {"Enter as LF", false, '\n', "\r"},
      {"keypad Enter", true, static_cast<unsigned>(KEY_ENTER), "\r"},
      {"Tab", false, '\t', "\t"},
      {"Backspace DEL", false, 127, "\b"},
      {"Backspace BS", false, 8, "\b"},
      {"Backspace key", true, static_cast<unsigned>(KEY_BACKSPACE), "\b"},
      {"Esc", false, 27, "\x1b"},
      {"Shift+Tab", true, static_cast<unsigned>(KEY_BTAB), Ext(15)},
      {"Home", true, static_cast<unsigned>(KEY_HOME), Ext(71)},
      {"Up", true, static_cast<unsigned>(KEY_UP), Ext(72)},
      {"PgUp", true, static_cast<unsigned>(KEY_PPAGE), Ext(73)},
      {"Left", true, static_cast<unsigned>(KEY_LEFT), Ext(75)},
      {"keypad centre", true, static_cast<unsigned>(KEY_B2), Ext(76)},
      {"Right", true, static_cast<unsigned>(KEY_RIGHT), Ext(77)},
      {"End", true, static_cast<unsigned>(KEY_END), Ext(79)},
      {"Down", true, static_cast<unsigned>(KEY_DOWN), Ext(80)},
      {"PgDn", true, static_cast<unsigned>(KEY_NPAGE), Ext(81)},
      {"keypad top left", true, static_cast<unsigned>(KEY_A1), Ext(71)},
      {"keypad top right", true, static_cast<unsigned>(KEY_A3), Ext(73)},
      {"keypad bottom left", true, static_cast<unsigned>(KEY_C1), Ext(79)},
      {"keypad bottom right", true, static_cast<unsigned>(KEY_C3), Ext(81)},
      {"F8", true, static_cast<unsigned>(KEY_F(8)), Ext(66)},
      {"F10", true, static_cast<unsigned>(KEY_F(10)), Ext(68)},
      {"F11", true, static_cast<unsigned>(KEY_F(11)), Ext(133)},
      {"F12", true, static_cast<unsigned>(KEY_F(12)), Ext(134)},
      {"Insert", true, static_cast<unsigned>(KEY_IC), Ext(82)},
      {"Delete", true, static_cast<unsigned>(KEY_DC), Ext(83)},
      {"e acute typed as Unicode", false, 0xE9, "\x82"},
      {"A umlaut typed as Unicode", false, 0xC4, "\x8E"},
      {"pound sign", false, 0xA3, "\x9C"},
  };
  for (const KeyCase& c : cases) {
    const DecodedKey decoded = DecodeKey(c.isFunctionKey, c.key, true);
    EXPECT_EQ(decoded.action, KeyAction::Key) << c.name;
    EXPECT_EQ(decoded.text, c.text) << c.name;
  }
}

TEST(KeyDecode, HostKeysNeverReachTheGame) {
  // Scan code 67, between F8 and F10, is never given as a text because F9 is the mute switch.
  EXPECT_EQ(DecodeKey(true, KEY_F(9), true).action, KeyAction::ToggleMute);
  EXPECT_EQ(DecodeKey(true, KEY_F(1), true).action, KeyAction::Pause);
  EXPECT_EQ(DecodeKey(true, KEY_RESIZE, true).action, KeyAction::Resize);
}

TEST(KeyDecode, KeysWithoutAClassicTextAreIgnored) {
  const KeyCase cases[] = {
      {"mouse", true, static_cast<unsigned>(KEY_MOUSE), ""},
      {"Ctrl+Space", false, 0, ""},
      {"no code page letter", false, 0x4E2D, ""},
      {"picture of a control code", false, 0x263A, ""},
      {"non-ASCII without UTF-8", false, 0xE9, ""},
  };
  for (const KeyCase& c : cases) {
    // The flag hangs on the case's name: rename that case and 0xE9 is decoded with UTF-8 on, which
    // gives the key text \x82 as in the first test.
    const bool utf8 = std::string(c.name) != "non-ASCII without UTF-8";
    EXPECT_EQ(DecodeKey(c.isFunctionKey, c.key, utf8).action, KeyAction::Ignore) << c.name;
  }
}

}  // namespace
