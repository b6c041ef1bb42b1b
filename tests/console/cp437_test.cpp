// Code page 437 and Unicode: the pictures the games draw with, and the way back for typed keys.
#include "console/host/cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks the code page table in both directions and the UTF-8 writer that turns its characters
// into bytes, with expected values written out by hand for the pictures and the byte sequences.
TEST(Cp437, ShowsTheGamesPicturesAsTheirUnicodeCharacters) {
  const std::pair<int, char32_t> pictures[] = {
      {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'},
      {192, U'\u2514'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'},
      {217, U'\u2518'}, {218, U'\u250C'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'},
      {219, U'\u2588'}, {4, U'\u2666'},   {15, U'\u263C'},  {21, U'\u00A7'},  {23, U'\u21A8'},
      {170, U'\u00AC'}, {234, U'\u03A9'}, {249, U'\u2219'}, {0, U' '},        {65, U'A'},
  };
  for (const auto& [code, unicode] : pictures) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), unicode) << code;
  }
}

TEST(Cp437, EveryCodeFrom1ComesBackFromItsUnicodeCharacter) {
  // Code 0 is left out because it shows as a blank, and a blank comes back as 32.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u2603'), -1) << "a snowman has no code";
}

TEST(Cp437, WritesUtf8) {
  std::string text;
  AppendUtf8(text, U'A');
  AppendUtf8(text, U'\u00E9');
  AppendUtf8(text, U'\u2554');
  AppendUtf8(text, U'\U0001F600');
  // The four characters take one, two, three and four bytes, so each UTF-8 length is met once.
  EXPECT_EQ(text, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
}

}  // namespace
