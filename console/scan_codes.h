// The scan codes of the extended keys: a key read gives the character 0 and then one of these.
// Every host maps its own key events onto them, and key scripts name them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ScanCode : std::uint8_t {
  ShiftTab = 15,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PgUp = 73,
  Left = 75,
  Centre = 76,  // the number pad's 5 without Num Lock
  Right = 77,
  End = 79,
  Down = 80,
  PgDn = 81,
  Insert = 82,
  Delete = 83,
  F11 = 133,
  F12 = 134,
};

// The key text of an extended key: the character 0, then the scan code.
inline std::string ExtendedKeyText(ScanCode code) {
  return std::string{'\0', static_cast<char>(code)};
}

struct NamedScanCode {
  std::string_view name;
  ScanCode code;
};

// The extended keys a key script may name: those the games test, and the first ten function
// keys as the classic keyboard numbered them.
inline constexpr NamedScanCode ScriptKeyNames[] = {
    {"Shift+Tab", ScanCode::ShiftTab},
    {"Home", ScanCode::Home},
    {"Up", ScanCode::Up},
    {"PgUp", ScanCode::PgUp},
    {"Left", ScanCode::Left},
    {"Right", ScanCode::Right},
    {"End", ScanCode::End},
    {"Down", ScanCode::Down},
    {"PgDn", ScanCode::PgDn},
    {"F1", ScanCode::F1},
    {"F2", ScanCode::F2},
    {"F3", ScanCode::F3},
    {"F4", ScanCode::F4},
    {"F5", ScanCode::F5},
    {"F6", ScanCode::F6},
    {"F7", ScanCode::F7},
    {"F8", ScanCode::F8},
    {"F9", ScanCode::F9},
    {"F10", ScanCode::F10},
};
