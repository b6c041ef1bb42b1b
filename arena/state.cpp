// gorvane's program-wide state: grid access, the start values and the texts built at start-up.
#include "arena/state.h"

#include <string>

#include "console/console.h"

namespace {

template <typename Grid>
float& GridCell(Grid& grid, int row, int col, const char* name) {
  if (row < Grid::FirstRow || row > Grid::LastRow || col < Grid::FirstCol || col > Grid::LastCol) {
    FatalStop(std::string(name) + " has no cell at row " + std::to_string(row) + ", column " +
              std::to_string(col));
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

void ResetGorvaneState() {
  soundSwitch = 2;
  paceInterval = 0.4f;
  showPace = 0;
  screenWidth = 40;
  opponentSlots = 10;
  liveOpponents = 0;
  carriedEnergy = 2000;
  creditsColour = 7;
  playerEnergy = 0;
  barbsLeft = trapsLeft = gridsLeft = 0;
  pendingDrop = " ";
  keyCode = 0;
  TrapValue = 60;
  BarbValue = 80;
  GridValue = 100;
  playerRow = playerCol = 0;
  heading = 0;
  OpponentTable = {};
  LookAheadSum = {};
  OccupantGrid = {};
  ValueGrid = {};
  coinPlacementCounter = 0;
  sparkCounter = 0;
  bestScore = topScore = previousTop = 0;
  tuneText.clear();
  tuneTempo = 0;
}

void BuildGorvaneTexts() {
  opponentGlyph = Glyph(OpponentGlyphCode);
  coinGlyph = Glyph(CoinGlyphCode);
  packetGlyph = Glyph(PacketGlyphCode);
  trapGlyph = Glyph(TrapGlyphCode);
  barbGlyph = Glyph(BarbGlyphCode);
  gridGlyph = Glyph(GridGlyphCode);
  singleTopFrame = FrameText(218, 196, 191);
  singleSideFrame = FrameText(179, ' ', 179);
  singleBottomFrame = FrameText(192, 196, 217);
  doubleTopFrame = FrameText(201, 205, 187);
  doubleSideFrame = FrameText(186, ' ', 186);
  doubleBottomFrame = FrameText(200, 205, 188);
  inventoryTemplate = " <B>arbs: ##  <T>raps: ##  <G>rids: ##";
}
