// gorvane's program-wide state: grid access, the start values and the texts built at start-up.
#include "arena/state.h"

#include <string>

#include "console/console.h"

namespace gorvane {

namespace {

// Out of line, so that the grid reads the opponents make thousands of times a round stay small
// enough to fold into their loops.
[[noreturn, gnu::noinline, gnu::cold]] void NoSuchCell(const char* name, int row, int col) {
  FatalStop(std::string(name) + " has no cell at row " + std::to_string(row) + ", column " +
            std::to_string(col));
}

template <typename Grid>
float& GridCell(Grid& grid, int row, int col, const char* name) {
  if (row < Grid::FirstRow || row > Grid::LastRow || col < Grid::FirstCol || col > Grid::LastCol) {
    NoSuchCell(name, row, col);
  }
  return grid.cells[row - Grid::FirstRow][col - Grid::FirstCol];
}

std::string FrameText(std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
  std::string text(1, static_cast<char>(left));
  text += std::string(38, static_cast<char>(fill));
  text += static_cast<char>(right);
  return text;
}

std::string Glyph(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }

}  // namespace

float& OccupantGridCells::operator()(int row, int col) {
  return GridCell(*this, row, col, "OccupantGrid");
}

float& ValueGridCells::operator()(int row, int col) {
  return GridCell(*this, row, col, "ValueGrid");
}

void ResetGorvaneState() { state = State{}; }

void BuildGorvaneTexts() {
  state.opponentGlyph = Glyph(OpponentGlyphCode);
  state.coinGlyph = Glyph(CoinGlyphCode);
  state.packetGlyph = Glyph(PacketGlyphCode);
  state.trapGlyph = Glyph(TrapGlyphCode);
  state.barbGlyph = Glyph(BarbGlyphCode);
  state.gridGlyph = Glyph(GridGlyphCode);
  state.singleTopFrame = FrameText(218, 196, 191);
  state.singleSideFrame = FrameText(179, ' ', 179);
  state.singleBottomFrame = FrameText(192, 196, 217);
  state.doubleTopFrame = FrameText(201, 205, 187);
  state.doubleSideFrame = FrameText(186, ' ', 186);
  state.doubleBottomFrame = FrameText(200, 205, 188);
  state.inventoryTemplate = " <B>arbs: ##  <T>raps: ##  <G>rids: ##";
}

}  // namespace gorvane
