// The page's key presses mapped onto the shared scan codes.
#include "console/web/web_keys.h"

#include <optional>

#include "console/host/cp437.h"
#include "console/scan_codes.h"

namespace {

// Enter, Esc, Tab and Backspace are matched by their `code`, because the browser's `key` for them
// is a word such as "Enter", which TypedKey turns down as more than one code point.
constexpr char CharacterEnter = 13;
constexpr char CharacterEsc = 27;
constexpr char CharacterTab = 9;
constexpr char CharacterBackspace = 8;

struct NamedKey {
  std::string_view code;
  ScanCode scan;
};

constexpr NamedKey NavigationKeys[] = {
    {"Home", ScanCode::Home},      {"ArrowUp", ScanCode::Up},       {"PageUp", ScanCode::PgUp},
    {"ArrowLeft", ScanCode::Left}, {"ArrowRight", ScanCode::Right}, {"End", ScanCode::End},
    {"ArrowDown", ScanCode::Down}, {"PageDown", ScanCode::PgDn},    {"Insert", ScanCode::Insert},
    {"Delete", ScanCode::Delete},
};

// The number pad without Num Lock: its keys are the cursor keys they are labelled with.
constexpr NamedKey KeypadKeys[] = {
    {"Numpad7", ScanCode::Home},         {"Numpad8", ScanCode::Up},
    {"Numpad9", ScanCode::PgUp},         {"Numpad4", ScanCode::Left},
    {"Numpad5", ScanCode::Centre},       {"Numpad6", ScanCode::Right},
    {"Numpad1", ScanCode::End},          {"Numpad2", ScanCode::Down},
    {"Numpad3", ScanCode::PgDn},         {"Numpad0", ScanCode::Insert},
    {"NumpadDecimal", ScanCode::Delete},
};

// F9 and F11 are absent because KeyOfWebPress answers them before it searches here. F12 is in no
// table, so it ends in TypedKey, where its three-letter name gives no key.
constexpr NamedKey FunctionKeys[] = {
    {"F1", ScanCode::F1}, {"F2", ScanCode::F2}, {"F3", ScanCode::F3},
    {"F4", ScanCode::F4}, {"F5", ScanCode::F5}, {"F6", ScanCode::F6},
    {"F7", ScanCode::F7}, {"F8", ScanCode::F8}, {"F10", ScanCode::F10},
};

template <std::size_t N>
std::optional<ScanCode> Find(const NamedKey (&table)[N], std::string_view code) {
  for (const NamedKey& named : table) {
    if (named.code == code) return named.scan;
  }
  return std::nullopt;
}

WebKey Ordinary(char code) { return {WebKeyAction::Key, std::string(1, code)}; }
WebKey Extended(ScanCode code) { return {WebKeyAction::Key, ExtendedKeyText(code)}; }

// The one code point of `text`, or nullopt when it holds none or more than one.
std::optional<char32_t> OnlyCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t point = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    point = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xC0) {
    // Two bytes: "é" is C3 A9, so the lead leaves 3, and the loop below makes (3 << 6) | 0x29 =
    // 233, which is U+00E9.
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0x80) {
    // A byte from 80 to BF only continues a character, so it cannot start one.
    return std::nullopt;
  }
  // This turns down key names such as "Shift", whose first byte asks for a length of 1, and it
  // also keeps the loop below inside the text.
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  return point;
}

WebKey TypedKey(std::string_view key) {
  const std::optional<char32_t> point = OnlyCodePoint(key);
  if (!point) return {};
  // Code page 437 agrees with ASCII in this range, so the code point is already the byte the game
  // reads.
  if (*point >= 32 && *point < 127) return Ordinary(static_cast<char>(*point));
  const int code = UnicodeToCp437(*point);
  if (code >= 128) return Ordinary(static_cast<char>(code));  // below: a control picture
  return {};
}

}  // namespace

WebKey KeyOfWebPress(const WebPress& press) {
  const bool enter = press.code == "Enter" || press.code == "NumpadEnter";
  // The page's own keys come before the Control test, so Control with F9 still switches the sound.
  // A held key repeats, and the repeats do nothing; otherwise the switch would flip back and
  // forth.
  if (press.code == "F9") return {press.repeat ? WebKeyAction::None : WebKeyAction::ToggleMute, {}};
  // Alt with Enter has to be caught before the plain Enter below, or the game would get a 13 as
  // well.
  if (press.code == "F11" || (press.alt && enter)) {
    return {press.repeat ? WebKeyAction::None : WebKeyAction::ToggleFullscreen, {}};
  }
  if (press.ctrl) return {};
  if (enter) return Ordinary(CharacterEnter);
  if (press.code == "Escape") return Ordinary(CharacterEsc);
  if (press.code == "Backspace") return Ordinary(CharacterBackspace);
  if (press.code == "Tab") {
    return press.shift ? Extended(ScanCode::ShiftTab) : Ordinary(CharacterTab);
  }
  if (const auto scan = Find(FunctionKeys, press.code)) return Extended(*scan);
  if (const auto scan = Find(NavigationKeys, press.code)) return Extended(*scan);
  // With Num Lock the keypad types its digit and point, as any typed key does.
  const bool keypadTypes = press.key.size() == 1 && press.key != " ";
  // Numpad7 with the key "7" skips the table and types 7; with the key "Home" it gives
  // ScanCode::Home. A lone space does not count as typing here, but the space bar is in no table
  // and still reaches TypedKey.
  if (!keypadTypes) {
    if (const auto scan = Find(KeypadKeys, press.code)) return Extended(*scan);
  }
  return TypedKey(press.key);
}
