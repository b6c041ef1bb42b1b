// Key decoding: ncurses key codes to scan codes, control characters to their classic values,
// typed Unicode letters back to code page 437.
#include "console/terminal/key_decode.h"

#include <curses.h>

#include "console/cp437.h"

namespace {

DecodedKey Ordinary(int code) { return {KeyAction::Key, std::string(1, static_cast<char>(code))}; }

DecodedKey Extended(int scanCode) {
  std::string text(1, '\0');
  text += static_cast<char>(scanCode);
  return {KeyAction::Key, text};
}

// The scan code of an ncurses function key, or 0 when it has none.
int ScanCodeOf(unsigned key) {
  if (key >= static_cast<unsigned>(KEY_F(1)) && key <= static_cast<unsigned>(KEY_F(10))) {
    return 59 + static_cast<int>(key - KEY_F(1));
  }
  switch (key) {
    case KEY_F(11):
      return 133;
    case KEY_F(12):
      return 134;
    case KEY_BTAB:
      return 15;
    case KEY_HOME:
    case KEY_A1:
      return 71;
    case KEY_UP:
      return 72;
    case KEY_PPAGE:
    case KEY_A3:
      return 73;
    case KEY_LEFT:
      return 75;
    case KEY_B2:
      return 76;
    case KEY_RIGHT:
      return 77;
    case KEY_END:
    case KEY_C1:
      return 79;
    case KEY_DOWN:
      return 80;
    case KEY_NPAGE:
    case KEY_C3:
      return 81;
    case KEY_IC:
      return 82;
    case KEY_DC:
      return 83;
    default:
      return 0;
  }
}

DecodedKey FunctionKey(unsigned key) {
  if (key == static_cast<unsigned>(KEY_RESIZE)) return {KeyAction::Resize, {}};
  if (key == static_cast<unsigned>(KEY_F(9))) return {KeyAction::ToggleMute, {}};
  if (key == static_cast<unsigned>(KEY_ENTER)) return Ordinary(13);
  if (key == static_cast<unsigned>(KEY_BACKSPACE)) return Ordinary(8);
  const int scanCode = ScanCodeOf(key);
  if (scanCode == 0) return {};
  return Extended(scanCode);
}

DecodedKey Character(unsigned key, bool utf8) {
  if (key == '\n' || key == '\r') return Ordinary(13);
  if (key == 127 || key == 8) return Ordinary(8);
  if (key == 0) return {};  // Ctrl+Space: a lone 0 would read as a broken extended key
  if (key < 128) return Ordinary(static_cast<int>(key));
  if (!utf8) return {};
  const int code = UnicodeToCp437(static_cast<char32_t>(key));
  if (code < 128) return {};  // no code page 437 letter, or a picture of a control code
  return Ordinary(code);
}

}  // namespace

DecodedKey DecodeKey(bool isFunctionKey, unsigned key, bool utf8) {
  return isFunctionKey ? FunctionKey(key) : Character(key, utf8);
}
