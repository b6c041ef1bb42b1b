// Code page 437 and Unicode: the picture each character code shows, and the way back for keys.
#pragma once

#include <cstdint>
#include <string>

// The Unicode code point that shows character `code` (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t code);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);
// The code page 437 character for a code point, or -1 when it has none.
int UnicodeToCp437(char32_t codePoint);
