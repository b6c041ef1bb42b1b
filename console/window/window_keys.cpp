// Key events to key texts: extended keys by their physical place (the keypad corners without
// Num Lock too), control letters by the layout's letter, typed text through code page 437.
#include "console/window/window_keys.h"

#include <optional>

#include "console/host/cp437.h"
#include "console/scan_codes.h"

namespace {

constexpr char CharacterEnter = 13;
constexpr char CharacterEsc = 27;
constexpr char CharacterTab = 9;
constexpr char CharacterBackspace = 8;

WindowKey Ordinary(char code) { return {WindowKeyAction::Key, std::string(1, code)}; }
WindowKey Extended(ScanCode code) { return {WindowKeyAction::Key, ExtendedKeyText(code)}; }

std::optional<ScanCode> NavigationKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_HOME:
      return ScanCode::Home;
    case SDL_SCANCODE_UP:
      return ScanCode::Up;
    case SDL_SCANCODE_PAGEUP:
      return ScanCode::PgUp;
    case SDL_SCANCODE_LEFT:
      return ScanCode::Left;
    case SDL_SCANCODE_RIGHT:
      return ScanCode::Right;
    case SDL_SCANCODE_END:
      return ScanCode::End;
    case SDL_SCANCODE_DOWN:
      return ScanCode::Down;
    case SDL_SCANCODE_PAGEDOWN:
      return ScanCode::PgDn;
    case SDL_SCANCODE_INSERT:
      return ScanCode::Insert;
    case SDL_SCANCODE_DELETE:
      return ScanCode::Delete;
    default:
      return std::nullopt;
  }
}

// The number pad without Num Lock: its keys are the cursor keys they are labelled with.
std::optional<ScanCode> KeypadKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_KP_7:
      return ScanCode::Home;
    case SDL_SCANCODE_KP_8:
      return ScanCode::Up;
    case SDL_SCANCODE_KP_9:
      return ScanCode::PgUp;
    case SDL_SCANCODE_KP_4:
      return ScanCode::Left;
    case SDL_SCANCODE_KP_5:
      return ScanCode::Centre;
    case SDL_SCANCODE_KP_6:
      return ScanCode::Right;
    case SDL_SCANCODE_KP_1:
      return ScanCode::End;
    case SDL_SCANCODE_KP_2:
      return ScanCode::Down;
    case SDL_SCANCODE_KP_3:
      return ScanCode::PgDn;
    case SDL_SCANCODE_KP_0:
      return ScanCode::Insert;
    case SDL_SCANCODE_KP_PERIOD:
      return ScanCode::Delete;
    default:
      return std::nullopt;
  }
}

// Adds the key's distance from F1 to the code for F1, which holds only while both enumerations
// number F1 to F10 in one unbroken run: F3 gives F1's code plus 2. F11 and F12 fall outside the
// range.
std::optional<ScanCode> FunctionKey(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) {
    return static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + (key - SDL_SCANCODE_F1));
  }
  return std::nullopt;
}

// The window's own keys; nullopt for every other key.
std::optional<WindowKeyAction> OwnAction(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.scancode) {
    case SDL_SCANCODE_F1:
    case SDL_SCANCODE_PAUSE:
      return WindowKeyAction::Pause;
    case SDL_SCANCODE_F9:
      return WindowKeyAction::ToggleMute;
    case SDL_SCANCODE_F11:
      return WindowKeyAction::ToggleFullscreen;
    case SDL_SCANCODE_F12:
      return WindowKeyAction::Screenshot;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (alt) return WindowKeyAction::ToggleFullscreen;
      return std::nullopt;
    default:
      // Compared by the layout's letter, not the place on the keyboard. Caught here, the press
      // never gets to GameKey, which would make it character 3.
      if (ctrl && key.sym == SDLK_c) return WindowKeyAction::Interrupt;
      return std::nullopt;
  }
}

// Turns a press the window did not claim into a key text, or None. Plain letters and digits must
// stay None here: KeysOfText delivers them from the typed text, and a second answer would double
// them.
WindowKey GameKey(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Ordinary(CharacterEnter);
    case SDL_SCANCODE_ESCAPE:
      return Ordinary(CharacterEsc);
    case SDL_SCANCODE_BACKSPACE:
      return Ordinary(CharacterBackspace);
    case SDL_SCANCODE_TAB:
      return (key.mod & KMOD_SHIFT) != 0 ? Extended(ScanCode::ShiftTab) : Ordinary(CharacterTab);
    default:
      break;
  }
  if (const auto code = FunctionKey(key.scancode)) return Extended(*code);
  if (const auto code = NavigationKey(key.scancode)) return Extended(*code);
  // With Num Lock on the keypad types its digits, which arrive through KeysOfText; mapping them
  // here as well would give two keys for one press.
  if ((key.mod & KMOD_NUM) == 0) {
    if (const auto code = KeypadKey(key.scancode)) return Extended(*code);
  }
  // Control letters give no typed text; Ctrl+A is 1 up to Ctrl+Z 26.
  if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    // Ctrl+H gives 104 - 97 + 1 = 8, the same text as Backspace.
    return Ordinary(static_cast<char>(key.sym - SDLK_a + 1));
  }
  return {};
}

// The next code point of UTF-8 text, advancing `at`; U+FFFD for a broken sequence.
char32_t NextCodePoint(const unsigned char*& at) {
  // The caller must not stand on the closing zero, since this byte is consumed unchecked. Taking
  // it first also means each call moves on, even for a broken lead, so the loop in KeysOfText
  // ends.
  const unsigned lead = *at++;
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t point = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    point = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    // The offending byte is left unread, to be taken as the start of the next character. A closing
    // zero fails this test too, so a cut-off sequence cannot run past the end.
    if ((*at & 0xC0) != 0x80) return 0xFFFD;
    // Each further byte adds six bits: C3 A9 starts with 3, then 3 x 64 + 41 = 233, which is é.
    point = (point << 6) | (*at++ & 0x3F);
  }
  return point;
}

}  // namespace

// The window's keys are tried first, so F1 and F9 end here although FunctionKey knows them. A held
// one gives None instead of falling through to GameKey.
WindowKey KeyOfPress(const SDL_Keysym& key, bool repeat) {
  if (const auto own = OwnAction(key)) {
    if (repeat) return {};
    return {*own, {}};
  }
  return GameKey(key);
}

bool IsModifierKey(SDL_Scancode key) {
  return (key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI) || key == SDL_SCANCODE_MODE ||
         key == SDL_SCANCODE_CAPSLOCK || key == SDL_SCANCODE_NUMLOCKCLEAR ||
         key == SDL_SCANCODE_SCROLLLOCK;
}

std::vector<std::string> KeysOfText(const char* utf8) {
  std::vector<std::string> keys;
  const auto* at = reinterpret_cast<const unsigned char*>(utf8);
  while (*at != 0) {
    const char32_t point = NextCodePoint(at);
    // Printable ASCII has the same codes in code page 437, so it skips the lookup.
    if (point >= 32 && point < 127) {
      keys.emplace_back(1, static_cast<char>(point));
      continue;
    }
    const int code = UnicodeToCp437(point);
    if (code >= 128) keys.emplace_back(1, static_cast<char>(code));  // below: a control picture
  }
  return keys;
}
