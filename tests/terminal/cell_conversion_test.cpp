// Block symbols of the graphics screen: the symbol tables, and cells worked out from pixels — a
// line two pixels wide keeps its colour in a cell many pixels wide, a gap in it stays a gap, a
// cell without UTF-8 is one coloured space, and a cell follows its neighbour's colours.
#include "console/terminal/cell_conversion.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/host/model.h"
#include "console/terminal/block_symbols.h"

namespace {

struct SymbolCase {
  int pattern;
  SymbolSet set;
  char32_t symbol;
};

TEST(BlockSymbols, PatternsNameTheirSymbols) {
  const SymbolCase cases[] = {
      {0, SymbolSet::Quadrants, U' '},          {1, SymbolSet::Quadrants, U'\u2598'},
      {3, SymbolSet::Quadrants, U'\u2580'},     {5, SymbolSet::Quadrants, U'\u258C'},
      {6, SymbolSet::Quadrants, U'\u259E'},     {12, SymbolSet::Quadrants, U'\u2584'},
      {14, SymbolSet::Quadrants, U'\u259F'},    {15, SymbolSet::Quadrants, U'\u2588'},
      {1, SymbolSet::Sextants, U'\U0001FB00'},  {20, SymbolSet::Sextants, U'\U0001FB13'},
      {21, SymbolSet::Sextants, U'\u258C'},     {22, SymbolSet::Sextants, U'\U0001FB14'},
      {42, SymbolSet::Sextants, U'\u2590'},     {43, SymbolSet::Sextants, U'\U0001FB28'},
      {62, SymbolSet::Sextants, U'\U0001FB3B'}, {63, SymbolSet::Sextants, U'\u2588'},
  };
  for (const SymbolCase& c : cases) {
    EXPECT_EQ(BlockSymbol(c.pattern, c.set), c.symbol) << c.pattern;
  }
}

TEST(BlockSymbols, EverySextantIsItsOwnSymbol) {
  std::vector<char32_t> seen;
  for (int pattern = 0; pattern < 64; ++pattern) {
    const char32_t symbol = BlockSymbol(pattern, SymbolSet::Sextants);
    for (const char32_t other : seen) EXPECT_NE(symbol, other) << pattern;
    seen.push_back(symbol);
  }
}

// A plane of attribute 1 (a fill) to draw lines into, with its thin pixels marked.
struct Plane {
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight, 1);
  std::vector<std::uint8_t> thin;

  void Set(int x, int y, std::uint8_t attribute) {
    pixels[static_cast<std::size_t>(y) * GraphicsWidth + x] = attribute;
  }
  SymbolCell Convert(PixelBox box, SymbolSet set = SymbolSet::Quadrants, bool blocksOnly = false) {
    MarkThinPixels(pixels.data(), thin, 0, GraphicsHeight);
    return ConvertCell(pixels.data(), thin, box, set, blocksOnly);
  }
};

constexpr PixelBox Cell80x25{16, 14, 24, 28};  // one cell of 8 x 14 pixels

TEST(CellConversion, AVerticalLineTwoPixelsWideKeepsItsColour) {
  Plane plane;
  for (int y = 0; y < GraphicsHeight; ++y) {
    plane.Set(21, y, 12);
    plane.Set(22, y, 12);
  }
  const SymbolCell cell = plane.Convert(Cell80x25);
  EXPECT_EQ(cell.glyph, U'\u2590');  // the right half, where the line runs
  EXPECT_EQ(cell.foreground, 12);
  EXPECT_EQ(cell.background, 1);
}

TEST(CellConversion, AHorizontalLineOnePixelHighKeepsItsColour) {
  Plane plane;
  for (int x = 0; x < GraphicsWidth; ++x) plane.Set(x, 18, 9);
  const SymbolCell cell = plane.Convert(Cell80x25);
  EXPECT_EQ(cell.glyph, U'\u2580');
  EXPECT_EQ(cell.foreground, 9);
}

TEST(CellConversion, AGapInALineStaysAGap) {
  Plane plane;
  for (int x = 0; x < GraphicsWidth; ++x) {
    if (x < 16 || x >= 24) plane.Set(x, 18, 9);
  }
  EXPECT_EQ(plane.Convert(Cell80x25).glyph, U' ');
  EXPECT_EQ(plane.Convert(Cell80x25).background, 1);
  EXPECT_EQ(plane.Convert({8, 14, 16, 28}).glyph, U'\u2580');
}

TEST(CellConversion, ALineBetweenTwoFillsIsDrawnOverTheLargerFill) {
  Plane plane;
  for (int y = 0; y < GraphicsHeight; ++y) {
    for (int x = 0; x < 18; ++x) plane.Set(x, y, 0);  // the inside of a ring, black
    plane.Set(18, y, 14);
    plane.Set(19, y, 14);
  }
  const SymbolCell cell = plane.Convert(Cell80x25);
  EXPECT_EQ(cell.glyph, U'\u258C');
  EXPECT_EQ(cell.foreground, 14);
  EXPECT_EQ(cell.background, 1);  // four pixels of the outside against two of the inside
}

TEST(CellConversion, WithoutUtf8ACellIsOneColouredSpace) {
  Plane plane;
  for (int y = 0; y < GraphicsHeight; ++y) {
    plane.Set(21, y, 12);
    plane.Set(22, y, 12);
  }
  const SymbolCell cell = plane.Convert(Cell80x25, SymbolSet::Quadrants, true);
  EXPECT_EQ(cell.glyph, U' ');
  EXPECT_EQ(cell.background, 12);  // the line weighs more than the fill
}

TEST(CellConversion, WithoutUtf8ALineAcrossTheCellColoursIt) {
  Plane plane;
  for (int x = 0; x < GraphicsWidth; ++x) plane.Set(x, 18, 9);
  EXPECT_EQ(plane.Convert(Cell80x25, SymbolSet::Quadrants, true).background, 9);
  Plane dot;
  dot.Set(18, 18, 9);  // a pixel alone is no line across
  EXPECT_EQ(dot.Convert(Cell80x25, SymbolSet::Quadrants, true).background, 1);
}

TEST(CellConversion, SextantsSplitACellIntoThreeRows) {
  Plane plane;
  for (int x = 0; x < GraphicsWidth; ++x) {
    plane.Set(x, 24, 9);
    plane.Set(x, 25, 9);
  }
  const SymbolCell cell = plane.Convert({16, 14, 24, 28}, SymbolSet::Sextants);
  EXPECT_EQ(cell.pattern, 16 | 32);  // the bottom third only
  EXPECT_EQ(cell.glyph, U'\U0001FB2D');
}

TEST(CellConversion, ASpaceTakesTheForegroundBeforeIt) {
  SymbolCell blank{U' ', 15, 1, 0};
  FollowPen(blank, {U'\u2580', 9, 1, 3}, SymbolSet::Quadrants);
  EXPECT_EQ(blank.foreground, 9);
  EXPECT_EQ(blank.background, 1);
}

TEST(CellConversion, ASymbolInSwappedColoursBecomesItsComplement) {
  SymbolCell cell{U'\u2580', 9, 1, 3};
  FollowPen(cell, {U'\u258C', 1, 9, 5}, SymbolSet::Quadrants);
  EXPECT_EQ(cell.glyph, U'\u2584');
  EXPECT_EQ(cell.foreground, 1);
  EXPECT_EQ(cell.background, 9);
  EXPECT_TRUE(LookAlike(cell, {U'\u2580', 9, 1, 3}, SymbolSet::Quadrants));
  EXPECT_FALSE(LookAlike(cell, {U'\u2580', 1, 9, 3}, SymbolSet::Quadrants));
}

}  // namespace
