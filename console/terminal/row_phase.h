// Where the picture's terminal rows start on the board's pixel rows. A line two pixels high
// that a row or half-row edge cuts in two shows as a band two sub-cells high, which swallows a
// line of another colour a few pixels from it (a ring's top under the bottom of the ring above)
// and so the gap in either. Moving every edge down by a few pixels (the phase) so that the
// edges cut as few such lines as possible keeps each line in a sub-cell of its own.
#pragma once

#include <cstdint>
#include <vector>

// The pixel rows [top, bottom) of the board's terminal row `row` of `rows`, over `pixelRows`
// pixel rows, its edges moved down by `phase`: the first row starts at 0 and the last ends at
// `pixelRows` whatever the phase.
struct RowSpan {
  int top = 0;
  int bottom = 0;
};
RowSpan RowSpanOf(int row, int rows, int pixelRows, int phase);

// Counts into `cuts[y]`, for y in [first, end), the lines of the 640 x 350 plane that an edge
// between pixel rows y - 1 and y would cut: runs of two or three pixels of one attribute down
// a column, with other attributes above and below them, that hold both rows. `cuts` keeps the
// counts of the other rows.
void CountCutLines(const std::uint8_t* pixels, std::vector<int>& cuts, int first, int end);

// The phase from 0 up to a sub-cell's height (`parts` sub-cells a row) whose edges cut the
// fewest lines. `current` stays unless another cuts a quarter fewer, so that a picture taking
// shape does not move to and fro.
int ChoosePhase(const std::vector<int>& cuts, int rows, int pixelRows, int parts, int current);
