// Cell glyphs: every code page character shows as one terminal column, joining glyphs carry on
// into the second column of a 40-column cell, and the ASCII rendering stays readable.
#include "console/terminal/cell_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "console/host/cp437.h"

namespace {

TEST(CellGlyphs, EveryCodeIsItsOwnPictureOneColumnWide) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = TerminalGlyph(static_cast<std::uint8_t>(code), true);
    EXPECT_EQ(glyph, Cp437ToUnicode(static_cast<std::uint8_t>(code))) << code;
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << code;
  }
}

struct WideCase {
  std::uint8_t code;
  char32_t left;
  char32_t right;
};

TEST(CellGlyphs, JoiningGlyphsContinueIntoTheSecondColumn) {
  const WideCase cases[] = {
      {196, U'─', U'─'}, {205, U'═', U'═'}, {201, U'╔', U'═'}, {187, U'╗', U' '}, {218, U'┌', U'─'},
      {191, U'┐', U' '}, {179, U'│', U' '}, {186, U'║', U' '}, {199, U'╟', U'─'}, {213, U'╒', U'═'},
      {214, U'╓', U'─'}, {206, U'╬', U'═'}, {197, U'┼', U'─'}, {180, U'┤', U' '}, {176, U'░', U'░'},
      {177, U'▒', U'▒'}, {178, U'▓', U'▓'}, {219, U'█', U'█'}, {220, U'▄', U'▄'}, {223, U'▀', U'▀'},
      {221, U'█', U' '}, {222, U' ', U'█'}, {'A', U'A', U' '}, {249, U'∙', U' '},
  };
  for (const WideCase& c : cases) {
    const WideGlyph glyph = TerminalWideGlyph(c.code, true);
    EXPECT_EQ(glyph.left, c.left) << int{c.code};
    EXPECT_EQ(glyph.right, c.right) << int{c.code};
  }
}

TEST(CellGlyphs, AsciiRenderingDrawsFramesAndBlocksPlainly) {
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = TerminalGlyph(static_cast<std::uint8_t>(code), false);
    EXPECT_TRUE(glyph >= 0x20 && glyph < 0x7F) << code;
  }
  const WideCase cases[] = {
      {201, '+', '-'}, {205, '-', '-'}, {187, '+', ' '}, {186, '|', ' '},
      {179, '|', ' '}, {196, '-', '-'}, {197, '+', '-'}, {219, '#', '#'},
      {176, '#', '#'}, {221, '#', ' '}, {130, 'e', ' '}, {'x', 'x', ' '},
  };
  for (const WideCase& c : cases) {
    const WideGlyph glyph = TerminalWideGlyph(c.code, false);
    EXPECT_EQ(glyph.left, c.left) << int{c.code};
    EXPECT_EQ(glyph.right, c.right) << int{c.code};
  }
}

struct ItemCase {
  const char* item;
  std::uint8_t code;
};

// The arena's items as the plain picture shows them: no two alike, none a piece of a frame, and
// none a character of the games' own texts (letters, digits and their punctuation), so an item
// never passes for a wall or a word.
TEST(CellGlyphs, AsciiRenderingTellsTheArenaItemsApart) {
  const ItemCase items[] = {
      {"player", 234}, {"opponent", 21}, {"power coin", 249}, {"energy packet", 4},
      {"trap", 23},    {"barb", 15},     {"grid", 177},
  };
  const std::uint8_t frameCodes[] = {218, 196, 191, 179, 192, 217, 201, 205, 187, 186, 200, 188};
  const std::u32string textPunctuation = U" !'()+,-./:<>?[]";
  for (const ItemCase& a : items) {
    const char32_t glyph = TerminalGlyph(a.code, false);
    EXPECT_FALSE((glyph >= 'A' && glyph <= 'Z') || (glyph >= 'a' && glyph <= 'z') ||
                 (glyph >= '0' && glyph <= '9'))
        << a.item << " shows as the text character " << static_cast<char>(glyph);
    EXPECT_EQ(textPunctuation.find(glyph), std::u32string::npos)
        << a.item << " shows as the text character " << static_cast<char>(glyph);
    for (const std::uint8_t frame : frameCodes) {
      EXPECT_NE(glyph, TerminalGlyph(frame, false))
          << a.item << " looks like frame code " << int{frame};
    }
    for (const ItemCase& b : items) {
      if (&a != &b) {
        EXPECT_NE(glyph, TerminalGlyph(b.code, false)) << a.item << " looks like the " << b.item;
      }
    }
  }
}

}  // namespace
