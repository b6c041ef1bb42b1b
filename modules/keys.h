// The key-code convention and key polling shared by both games.
#pragma once

#include <cstdint>
#include <string>

#include "console/scan_codes.h"

// Key codes: 0 no key, 1-255 an ordinary character, 255 + scan code an extended key.
constexpr std::int16_t ExtendedKeyCode(ScanCode code) {
  return static_cast<std::int16_t>(255 + static_cast<int>(code));
}

inline constexpr std::int16_t TabKey = 9;
inline constexpr std::int16_t EnterKey = 13;
inline constexpr std::int16_t EscKey = 27;
inline constexpr std::int16_t SpaceKey = 32;
inline constexpr std::int16_t ShiftTabKey = ExtendedKeyCode(ScanCode::ShiftTab);
inline constexpr std::int16_t HomeKey = ExtendedKeyCode(ScanCode::Home);
inline constexpr std::int16_t UpKey = ExtendedKeyCode(ScanCode::Up);
inline constexpr std::int16_t PgUpKey = ExtendedKeyCode(ScanCode::PgUp);
inline constexpr std::int16_t LeftKey = ExtendedKeyCode(ScanCode::Left);
inline constexpr std::int16_t RightKey = ExtendedKeyCode(ScanCode::Right);
inline constexpr std::int16_t EndKey = ExtendedKeyCode(ScanCode::End);
inline constexpr std::int16_t DownKey = ExtendedKeyCode(ScanCode::Down);
inline constexpr std::int16_t PgDnKey = ExtendedKeyCode(ScanCode::PgDn);

// The key code of a key text as ReadKey returns it.
std::int16_t KeyCodeOf(const std::string& keyText);

// One poll that never waits; updates the caller's four values in place.
void PollKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
             std::int16_t& keyDigit);
// Empties the type-ahead and reports the most recent key in it.
void PollLastKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
                 std::int16_t& keyDigit);
