// Patterns to code points: the quadrants are tabled, the sextants are numbered by their pattern
// in Unicode, leaving out the three patterns that other blocks already show.
#include "console/terminal/block_symbols.h"

#include <array>

namespace {

constexpr std::array<char32_t, 16> Quadrants = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};

constexpr int LeftColumn = 1 | 4 | 16;
constexpr int RightColumn = 2 | 8 | 32;
constexpr int Full = 63;

char32_t Sextant(int pattern) {
  if (pattern == 0) return U' ';
  if (pattern == Full) return U'\u2588';
  if (pattern == LeftColumn) return U'\u258C';
  if (pattern == RightColumn) return U'\u2590';
  const int skipped = (pattern > LeftColumn ? 1 : 0) + (pattern > RightColumn ? 1 : 0);
  return static_cast<char32_t>(0x1FB00 + pattern - 1 - skipped);
}

}  // namespace

int SymbolRows(SymbolSet set) { return set == SymbolSet::Sextants ? 3 : 2; }

char32_t BlockSymbol(int pattern, SymbolSet set) {
  if (set == SymbolSet::Sextants) return Sextant(pattern & Full);
  return Quadrants[static_cast<unsigned>(pattern) & 15U];
}
