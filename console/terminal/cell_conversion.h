// One terminal cell's share of the graphics screen as a block symbol in two attributes. Lines a
// pixel or two wide (ring outlines, the halo's rim, glyph strokes) are found first and weigh
// more than the fills around them, so that a line survives in a cell many pixels wide and a gap
// in it stays a gap.
#pragma once

#include <cstdint>
#include <vector>

#include "console/terminal/block_symbols.h"

// A terminal cell's symbol: the parts of the pattern in the foreground attribute, the rest in
// the background one (attributes 0-15, shown through the palette).
struct SymbolCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 15;
  std::uint8_t background = 0;
  std::uint8_t pattern = 0;  // the parts in the foreground (BlockSymbol)
  bool operator==(const SymbolCell&) const = default;
};

// The pixels of the graphics plane a terminal cell covers: columns [left, right), rows [top,
// bottom).
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Marks in `thin` (one byte a pixel of the 640 x 350 plane) the pixels of rows [first, end)
// that lie in a run of at most three pixels of their attribute across or down.
void MarkThinPixels(const std::uint8_t* pixels, std::vector<std::uint8_t>& thin, int first,
                    int end);

// The symbol of `set` that best shows the box: its two weightiest attributes, each part of the
// cell in the one that weighs more there (the thinner one favoured). With `blocksOnly` the cell
// is one colour, a space in the weightiest attribute.
SymbolCell ConvertCell(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin,
                       PixelBox box, SymbolSet set, bool blocksOnly);

// Shows `cell` in the colours of `left`, the cell before it on its row, as far as the picture
// allows, so that the terminal is sent fewer colour changes: a space takes the foreground it
// does not show from `left`; a symbol whose colours are the other way round from `left`'s is
// drawn as its complement with its colours swapped.
void FollowPen(SymbolCell& cell, const SymbolCell& left, SymbolSet set);

// Whether the two cells look the same: spaces of one background, or one symbol in the same
// colours or as its complement in swapped ones.
bool LookAlike(const SymbolCell& a, const SymbolCell& b, SymbolSet set);
