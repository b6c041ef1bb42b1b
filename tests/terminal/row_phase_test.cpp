// The phase of the picture's rows: the pixel rows each terminal row covers, the thin lines an
// edge would cut, and the phase chosen so that a ring's top and the bottom of the ring above it
// land in sub-cells of their own, which keeps the gap in the ring's top in the symbols.
#include "console/terminal/row_phase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "console/host/model.h"
#include "console/terminal/block_symbols.h"
#include "console/terminal/cell_conversion.h"

namespace {

constexpr int BoardPixelRows = 336;
constexpr int BoardRows = 24;  // at 80 x 25: 14 pixel rows a terminal row, 7 a half

struct SpanCase {
  int row, rows, phase;
  RowSpan span;
  PinnedRows pinned = {};
};

TEST(RowPhase, RowsCoverTheBoardWithTheirEdgesMovedDown) {
  const SpanCase cases[] = {
      {0, 24, 0, {0, 14}},  {1, 24, 0, {14, 28}},    {0, 24, 2, {0, 16}},
      {1, 24, 2, {16, 30}}, {23, 24, 2, {324, 336}}, {23, 24, 0, {322, 336}},
      {5, 30, 0, {56, 67}}, {5, 30, 3, {59, 70}},    {29, 30, 3, {327, 336}},
  };
  for (const SpanCase& c : cases) {
    const RowSpan span = RowSpanOf(c.row, c.rows, BoardPixelRows, c.phase, c.pinned);
    EXPECT_EQ(span.top, c.span.top) << c.row << " of " << c.rows << " at " << c.phase;
    EXPECT_EQ(span.bottom, c.span.bottom) << c.row << " of " << c.rows << " at " << c.phase;
  }
}

// A plane of attribute 1 with horizontal lines drawn into it.
struct Plane {
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight, 1);

  void Line(int y, int from, int to, std::uint8_t attribute) {
    for (int x = from; x < to; ++x)
      pixels[static_cast<std::size_t>(y) * GraphicsWidth + x] = attribute;
  }
  std::vector<int> Cuts() const {
    std::vector<int> cuts;
    CountCutLines(pixels.data(), cuts, 0, GraphicsHeight);
    return cuts;
  }
};

TEST(RowPhase, OnlyLinesTwoOrThreePixelsHighAreCut) {
  Plane plane;
  plane.Line(20, 0, 100, 9);  // two pixels high, 100 wide
  plane.Line(21, 0, 100, 9);
  plane.Line(40, 0, 50, 9);  // three high, 50 wide
  plane.Line(41, 0, 50, 9);
  plane.Line(42, 0, 50, 9);
  plane.Line(60, 0, 80, 9);                                // one high: no edge cuts it
  for (int y = 80; y < 90; ++y) plane.Line(y, 0, 640, 9);  // a fill
  const std::vector<int> cuts = plane.Cuts();
  EXPECT_EQ(cuts[21], 100);
  EXPECT_EQ(cuts[20], 0);
  EXPECT_EQ(cuts[22], 0);
  EXPECT_EQ(cuts[41], 50);
  EXPECT_EQ(cuts[42], 50);
  EXPECT_EQ(cuts[61], 0);
  for (int y = 80; y <= 90; ++y) EXPECT_EQ(cuts[y], 0) << y;
}

// A ring's top with its gap across four cells of 8 x 14, in light red, two pixels high at pixel
// rows 154-155, and the bottom of the ring above it in the same colour at rows 160-161, as on
// pelloran's board at 80 x 25: without a phase both fall into one half-row of the cells below
// the edge at 154, which shows the same band over the gap as beside it.
struct RingTopUnderRing : Plane {
  static constexpr int GapLeft = 40;
  static constexpr int GapRight = 72;
  RingTopUnderRing() {
    for (const int y : {154, 155}) {
      Line(y, 0, GapLeft, 12);
      Line(y, GapRight, GraphicsWidth, 12);
    }
    Line(160, 0, GraphicsWidth, 12);
    Line(161, 0, GraphicsWidth, 12);
    for (int y = 0; y < GraphicsHeight; ++y) {
      for (int x = 0; x < GraphicsWidth; ++x) {
        std::uint8_t& pixel = pixels[static_cast<std::size_t>(y) * GraphicsWidth + x];
        if (pixel == 1) pixel = 0;  // the rings' black insides
      }
    }
  }
  // The symbols of terminal row `row`'s cells at column 2 (beside the gap) and 6 (over it).
  std::array<SymbolCell, 2> BesideAndOver(int row, int phase) const {
    std::vector<std::uint8_t> thin;
    MarkThinPixels(pixels.data(), thin, 0, GraphicsHeight);
    const RowSpan span = RowSpanOf(row, BoardRows, BoardPixelRows, phase, {});
    std::array<SymbolCell, 2> cells;
    for (int i = 0; i < 2; ++i) {
      const int left = i == 0 ? 16 : 48;
      cells[i] = ConvertCell(pixels.data(), thin, {left, span.top, left + 8, span.bottom},
                             SymbolSet::Quadrants, false);
    }
    return cells;
  }
};

TEST(RowPhase, WithoutAPhaseTheGapIsLostUnderTheLineBelowIt) {
  const RingTopUnderRing plane;
  for (const int row : {10, 11}) {
    const std::array<SymbolCell, 2> cells = plane.BesideAndOver(row, 0);
    EXPECT_EQ(cells[0], cells[1]) << "row " << row;
  }
}

TEST(RowPhase, ThePhaseChosenKeepsTheGapInARingsTop) {
  const RingTopUnderRing plane;
  // 0 cuts the line below at 161, 1 the ring's top at 155; 2 is the first to cut neither.
  const int phase = ChoosePhase(plane.Cuts(), BoardRows, BoardPixelRows, 2, 0, {});
  ASSERT_EQ(phase, 2);
  // Row 10 now ends at 156: the ring's top lights its lower half beside the gap and nothing
  // over it; the line below lights the upper half of row 11 in both.
  const std::array<SymbolCell, 2> ring = plane.BesideAndOver(10, phase);
  EXPECT_EQ(ring[0].glyph, U'\u2584');
  EXPECT_EQ(ring[0].foreground, 12);
  EXPECT_EQ(ring[0].background, 0);
  EXPECT_EQ(ring[1].glyph, U' ');
  EXPECT_EQ(ring[1].background, 0);
  const std::array<SymbolCell, 2> below = plane.BesideAndOver(11, phase);
  EXPECT_EQ(below[0].glyph, U'\u2580');
  EXPECT_EQ(below[0], below[1]);
}

struct Line {
  int top;  // two pixels high from here
  int width;
};

struct PhaseCase {
  std::vector<Line> lines;
  int current;
  int phase;
  PinnedRows pinned = {};
};

// Two-pixel lines that only the phase p cuts (at an edge 7k + p), p = 1 to 6, each `width` wide.
std::vector<Line> OnePerPhase(int width) {
  return {{168, width}, {183, width}, {198, width}, {213, width}, {228, width}, {243, width}};
}

PinnedRows PinnedAt(std::initializer_list<int> rows) {
  PinnedRows pinned(BoardRows, false);
  for (const int row : rows) pinned[row] = true;
  return pinned;
}

std::vector<Line> With(std::vector<Line> lines, Line line) {
  lines.push_back(line);
  return lines;
}

TEST(RowPhase, ThePhaseCutsTheFewestLinesAndStaysUnlessAnotherIsMuchBetter) {
  const PhaseCase cases[] = {
      {{}, 0, 0},                                    // nothing to cut: no phase
      {{{100, 640}}, 0, 0},                          // rows 100-101 lie inside a half-row
      {{{153, 640}}, 0, 1},                          // 153-154: cut at 154 by 0 alone
      {{{153, 640}, {160, 640}, {195, 640}}, 0, 1},  // tops and bottoms of the board's rings
      {{{153, 640}}, 3, 3},                          // as good as the best: it stays
      {With(OnePerPhase(320), {153, 400}), 0, 0},    // 320 cut against 400: too little gained
      {With(OnePerPhase(320), {153, 640}), 0, 1},    // 320 against 640: the first of the best
      {With(OnePerPhase(320), {153, 640}), 4, 4},
      // Rows 10 and 11 pinned: the edge at 154 cannot move, so no phase helps.
      {{{153, 640}}, 0, 0, PinnedAt({11})},
      {{{153, 640}}, 0, 1, PinnedAt({9, 12})},  // pinned rows elsewhere change nothing
  };
  for (const PhaseCase& c : cases) {
    Plane plane;
    for (const Line& line : c.lines) {
      plane.Line(line.top, 0, line.width, 9);
      plane.Line(line.top + 1, 0, line.width, 9);
    }
    EXPECT_EQ(ChoosePhase(plane.Cuts(), BoardRows, BoardPixelRows, 2, c.current, c.pinned), c.phase)
        << c.lines.size() << " lines, current " << c.current;
  }
}

}  // namespace
