// Counted over whole rows; the choice weighs each phase by the edges of the rows it gives and
// of the sub-cells inside them, split as the cell conversion splits a box.
#include "console/terminal/row_phase.h"

#include <algorithm>
#include <array>

#include "console/host/model.h"

namespace {

// The cuts of the edges of one layout: each row's top but the first, and its inner edges.
long CutsOf(const std::vector<int>& cuts, int rows, int pixelRows, int parts, int phase,
            const PinnedRows& pinned) {
  long total = 0;
  for (int row = 0; row < rows; ++row) {
    const RowSpan span = RowSpanOf(row, rows, pixelRows, phase, pinned);
    if (row > 0) total += cuts[span.top];
    const int height = span.bottom - span.top;
    for (int part = 1; part < parts; ++part) total += cuts[span.top + height * part / parts];
  }
  return total;
}

// Row `y` of the plane, or a row of no attribute outside it.
const std::uint8_t* RowOrNone(const std::uint8_t* pixels, int y) {
  static const std::array<std::uint8_t, GraphicsWidth> None = [] {
    std::array<std::uint8_t, GraphicsWidth> row{};
    row.fill(0xFF);
    return row;
  }();
  return y >= 0 && y < GraphicsHeight ? pixels + static_cast<std::ptrdiff_t>(y) * GraphicsWidth
                                      : None.data();
}

// The columns where rows y - 1 and y hold one attribute in a run of two or three down, bounded
// by other attributes. Written over whole rows without branches, so that the compiler works on
// many columns at once.
int CutsAt(const std::uint8_t* pixels, int y) {
  std::array<const std::uint8_t*, 6> rows{};  // y - 3 to y + 2
  for (int d = -3; d <= 2; ++d) rows[d + 3] = RowOrNone(pixels, y + d);
  int count = 0;
  for (int x = 0; x < GraphicsWidth; ++x) {
    const std::uint8_t a = rows[3][x];
    const int pair = rows[2][x] == a ? 1 : 0;
    const int up2 = rows[1][x] == a ? 1 : 0;
    const int up3 = rows[0][x] == a ? 1 : 0;
    const int down1 = rows[4][x] == a ? 1 : 0;
    const int down2 = rows[5][x] == a ? 1 : 0;
    const int two = (up2 | down1) ^ 1;
    const int threeUp = up2 & (up3 ^ 1) & (down1 ^ 1);
    const int threeDown = (up2 ^ 1) & down1 & (down2 ^ 1);
    count += pair & (two | threeUp | threeDown);
  }
  return count;
}

}  // namespace

namespace {

bool Pinned(const PinnedRows& pinned, int row) {
  return row >= 0 && row < static_cast<int>(pinned.size()) && pinned[row];
}

// The edge above row `edge` (1 to rows - 1).
int EdgeOf(int edge, int rows, int pixelRows, int phase, const PinnedRows& pinned) {
  const bool moved = !Pinned(pinned, edge - 1) && !Pinned(pinned, edge);
  return edge * pixelRows / rows + (moved ? phase : 0);
}

}  // namespace

RowSpan RowSpanOf(int row, int rows, int pixelRows, int phase, const PinnedRows& pinned) {
  const int top = row == 0 ? 0 : EdgeOf(row, rows, pixelRows, phase, pinned);
  const int bottom = row + 1 == rows ? pixelRows : EdgeOf(row + 1, rows, pixelRows, phase, pinned);
  return {top, bottom};
}

void CountCutLines(const std::uint8_t* pixels, std::vector<int>& cuts, int first, int end) {
  cuts.resize(GraphicsHeight + 1, 0);
  for (int y = std::max(first, 1); y < std::min(end, GraphicsHeight); ++y)
    cuts[y] = CutsAt(pixels, y);
}

int ChoosePhase(const std::vector<int>& cuts, int rows, int pixelRows, int parts, int current,
                const PinnedRows& pinned) {
  const int partHeight = pixelRows / (rows * parts);
  if (partHeight < 2 || static_cast<int>(cuts.size()) < pixelRows + 1) return 0;
  int best = std::min(current, partHeight - 1);
  long bestCuts = CutsOf(cuts, rows, pixelRows, parts, best, pinned);
  const long kept = bestCuts;
  for (int phase = 0; phase < partHeight; ++phase) {
    const long phaseCuts = CutsOf(cuts, rows, pixelRows, parts, phase, pinned);
    if (phaseCuts < bestCuts) {
      best = phase;
      bestCuts = phaseCuts;
    }
  }
  return 4 * bestCuts <= 3 * kept ? best : std::min(current, partHeight - 1);
}
