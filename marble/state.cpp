// pelloran's program-wide state: grid access and the start values.
#include "marble/state.h"

#include <string>

namespace pelloran {

std::int16_t& BoardGrid::operator()(int column, int row) {
  if (column < 0 || column >= Columns || row < 0 || row >= Rows) {
    FatalStop("the board has no cell at column " + std::to_string(column) + ", row " +
              std::to_string(row));
  }
  return cells[column][row];
}

void ResetPelloranState() { state = State{}; }

}  // namespace pelloran
