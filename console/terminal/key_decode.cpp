// Key decoding: ncurses key codes to scan codes, control characters to their classic values,
// typed Unicode letters back to code page 437.
#include "console/terminal/key_decode.h"

#include <curses.h>

#include <optional>

#include "console/host/cp437.h"
#include "console/scan_codes.h"

namespace {

DecodedKey Ordinary(int code) { return {KeyAction::Key, std::string(1, static_cast<char>(code))}; }

DecodedKey Extended(ScanCode code) { return {KeyAction::Key, ExtendedKeyText(code)}; }

// The scan code of an ncurses function key, if it has one.
std::optional<ScanCode> ScanCodeOf(unsigned key) {
  if (key >= static_cast<unsigned>(KEY_F(1)) && key <= static_cast<unsigned>(KEY_F(10))) {
    return static_cast<ScanCode>(static_cast<unsigned>(ScanCode::F1) + (key - KEY_F(1)));
  }
  switch (key) {
    case KEY_F(11):
      return ScanCode::F11;
    case KEY_F(12):
      return ScanCode::F12;
    case KEY_BTAB:
      return ScanCode::ShiftTab;
    case KEY_HOME:
    case KEY_A1:
      return ScanCode::Home;
    case KEY_UP:
      return ScanCode::Up;
    case KEY_PPAGE:
    case KEY_A3:
      return ScanCode::PgUp;
    case KEY_LEFT:
      return ScanCode::Left;
    case KEY_B2:
      return ScanCode::Centre;
    case KEY_RIGHT:
      return ScanCode::Right;
    case KEY_END:
    case KEY_C1:
      return ScanCode::End;
    case KEY_DOWN:
      return ScanCode::Down;
    case KEY_NPAGE:
    case KEY_C3:
      return ScanCode::PgDn;
    case KEY_IC:
      return ScanCode::Insert;
    case KEY_DC:
      return ScanCode::Delete;
    default:
      return std::nullopt;
  }
}

DecodedKey FunctionKey(unsigned key) {
  if (key == static_cast<unsigned>(KEY_RESIZE)) return {KeyAction::Resize, {}};
  if (key == static_cast<unsigned>(KEY_F(9))) return {KeyAction::ToggleMute, {}};
  if (key == static_cast<unsigned>(KEY_F(1))) return {KeyAction::Pause, {}};
  if (key == static_cast<unsigned>(KEY_ENTER)) return Ordinary(13);
  if (key == static_cast<unsigned>(KEY_BACKSPACE)) return Ordinary(8);
  const std::optional<ScanCode> code = ScanCodeOf(key);
  if (!code) return {};
  return Extended(*code);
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
