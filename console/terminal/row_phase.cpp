// Counted over whole rows; the choice weighs each phase by the edges of the rows it gives and
// of the sub-cells inside them, split as the cell conversion splits a box.
#include "console/terminal/row_phase.h"

#include <algorithm>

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

// Whether the run of `attribute` down column x through rows y - 1 and y is two or three
// pixels long, bounded by other attributes (or the plane's edge).
bool ThinRunAcross(const std::uint8_t* pixels, int x, int y) {
  const auto at = [&](int row) {
    return pixels[static_cast<std::ptrdiff_t>(row) * GraphicsWidth + x];
  };
  const std::uint8_t attribute = at(y);
  if (at(y - 1) != attribute) return false;
  int top = y - 1;
  while (top > 0 && at(top - 1) == attribute && y - top < 3) --top;
  int bottom = y;
  while (bottom + 1 < GraphicsHeight && at(bottom + 1) == attribute && bottom - top < 3) ++bottom;
  const int length = bottom - top + 1;
  if (length > 3) return false;
  const bool closedAbove = top == 0 || at(top - 1) != attribute;
  const bool closedBelow = bottom + 1 == GraphicsHeight || at(bottom + 1) != attribute;
  return closedAbove && closedBelow;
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
  for (int y = std::max(first, 1); y < std::min(end, GraphicsHeight); ++y) {
    const std::uint8_t* above = pixels + static_cast<std::ptrdiff_t>(y - 1) * GraphicsWidth;
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * GraphicsWidth;
    int count = 0;
    for (int x = 0; x < GraphicsWidth; ++x) {
      if (above[x] == row[x] && ThinRunAcross(pixels, x, y)) ++count;
    }
    cuts[y] = count;
  }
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
