// Where the picture's terminal rows start on the board's pixel rows. A line two pixels high
// that a row or half-row edge cuts in two shows as a band two sub-cells high, which swallows a
// line of another colour a few pixels from it (a ring's top under the bottom of the ring above)
// and so the gap in either. Moving every edge down by a few pixels (the phase) so that the
// edges cut as few such lines as possible keeps each line in a sub-cell of its own.
#pragma once

#include <cstdint>
#include <vector>

// The terminal rows that show text as characters (a row holding a glyph, by its index) keep
// the edges of their text rows: a character covers its text cell's pixels and no more, so a
// line moved into its terminal cell would be hidden under it.
using PinnedRows = std::vector<bool>;

// The pixel rows [top, bottom) of the board's terminal row `row` of `rows`, over `pixelRows`
// pixel rows: each edge between two rows is moved down by `phase` unless a row beside it is
// pinned; the first row starts at 0 and the last ends at `pixelRows` whatever the phase.
struct RowSpan {
  int top = 0;
  int bottom = 0;
};
RowSpan RowSpanOf(int row, int rows, int pixelRows, int phase, const PinnedRows& pinned);

// Counts into `cuts[y]`, for y in [first, end), the lines of the 640 x 350 plane that an edge
// between pixel rows y - 1 and y would cut: runs of two or three pixels of one attribute down
// a column, with other attributes above and below them, that hold both rows. `cuts` keeps the
// counts of the other rows.
void CountCutLines(const std::uint8_t* pixels, std::vector<int>& cuts, int first, int end);

// The phase from 0 up to a sub-cell's height (`parts` sub-cells a row) whose edges cut the
// fewest lines. `current` stays unless another cuts a quarter fewer, so that a picture taking
// shape does not move to and fro.
int ChoosePhase(const std::vector<int>& cuts, int rows, int pixelRows, int parts, int current,
                const PinnedRows& pinned);
