// The key-code convention and key polling shared by both games.
#pragma once

#include <cstdint>
#include <string>

// Key codes: 0 no key, 1-255 an ordinary character, 255 + scan code an extended key.
inline constexpr std::int16_t TabKey = 9;
inline constexpr std::int16_t EnterKey = 13;
inline constexpr std::int16_t EscKey = 27;
inline constexpr std::int16_t SpaceKey = 32;
inline constexpr std::int16_t ShiftTabKey = 270;
inline constexpr std::int16_t HomeKey = 326;
inline constexpr std::int16_t UpKey = 327;
inline constexpr std::int16_t PgUpKey = 328;
inline constexpr std::int16_t LeftKey = 330;
inline constexpr std::int16_t RightKey = 332;
inline constexpr std::int16_t EndKey = 334;
inline constexpr std::int16_t DownKey = 335;
inline constexpr std::int16_t PgDnKey = 336;

// The key code of a key text as ReadKey returns it.
std::int16_t KeyCodeOf(const std::string& keyText);

// One poll that never waits; updates the caller's four values in place.
void PollKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
             std::int16_t& keyDigit);
// Empties the type-ahead and reports the most recent key in it.
void PollLastKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
                 std::int16_t& keyDigit);
