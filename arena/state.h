// gorvane's program-wide state: the values every phase of the game reads and changes, with
// their values at program start, in one struct. ResetGorvaneState() assigns a fresh one, so a
// value added to the struct is reset with the rest (start-up and tests).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gorvane {

// ---- Cell codes, worths, glyph codes and steps (fixed) -----------------------------------------

inline constexpr float PlayerCode = 234;
inline constexpr float CoinValue = 40;
inline constexpr float PacketValue = 225;

inline constexpr std::uint8_t PlayerGlyphCode = 234;
inline constexpr std::uint8_t OpponentGlyphCode = 21;
inline constexpr std::uint8_t CoinGlyphCode = 249;
inline constexpr std::uint8_t PacketGlyphCode = 4;
inline constexpr std::uint8_t TrapGlyphCode = 23;
inline constexpr std::uint8_t BarbGlyphCode = 15;
inline constexpr std::uint8_t GridGlyphCode = 177;

// Row and column change of each heading 0-8.
inline constexpr std::array<int, 9> HeadingRowStep = {0, -1, -1, 0, 1, 1, 1, 0, -1};
inline constexpr std::array<int, 9> HeadingColStep = {0, 0, 1, 1, 1, 0, -1, -1, -1};

inline constexpr int OpponentRecords = 25;

struct Opponent {
  float energy = 0;  // alive while above 0
  float row = 0;
  float col = 0;
  float heading = 0;  // 0 none chosen, else as the player's
};

// What occupies a cell: rows 0-23, columns 0-40.
struct OccupantGridCells {
  static constexpr int FirstRow = 0, LastRow = 23, FirstCol = 0, LastCol = 40;
  std::array<std::array<float, LastCol - FirstCol + 1>, LastRow - FirstRow + 1> cells{};
  float& operator()(int row, int col);
};

// What the opponents see when they look ahead: rows -3 to 26, columns -3 to 43.
struct ValueGridCells {
  static constexpr int FirstRow = -3, LastRow = 26, FirstCol = -3, LastCol = 43;
  std::array<std::array<float, LastCol - FirstCol + 1>, LastRow - FirstRow + 1> cells{};
  float& operator()(int row, int col);
};

struct State {
  // ---- Program-wide quantities ----------------------------------------------------------------

  float soundSwitch = 2;          // tones and tunes play while above 0
  float paceInterval = 0.4f;      // seconds per game tick, 0 to 1 in steps of 0.02
  std::int16_t showPace = 0;      // 1: the next pacing step shows paceInterval once
  std::int16_t screenWidth = 40;  // handed to PaceTick
  float opponentSlots = 10;       // opponent records in use; opponents placed next round
  float liveOpponents = 0;        // opponents alive in the current round
  float carriedEnergy = 2000;     // energy into the next round; kill bonuses during a round
  float creditsColour = 7;        // colour of the credits block; 0 when 40 columns failed
  float playerEnergy = 0;
  float barbsLeft = 0;
  float trapsLeft = 0;
  float gridsLeft = 0;
  std::string pendingDrop = " ";  // glyph of the item left at the next step, " " for none
  std::int16_t keyCode = 0;       // the key read in the current tick

  // ---- Item worths that grow ------------------------------------------------------------------

  float TrapValue = 60;   // raised by 10 after a big win
  float BarbValue = 80;   // raised by 10 after a big win
  float GridValue = 100;  // raised by 20 after a big win

  // ---- Glyphs, frames and the inventory template (built at start-up) --------------------------

  std::string opponentGlyph;
  std::string coinGlyph;
  std::string packetGlyph;
  std::string trapGlyph;
  std::string barbGlyph;
  std::string gridGlyph;

  std::string singleTopFrame;
  std::string singleSideFrame;
  std::string singleBottomFrame;
  std::string doubleTopFrame;
  std::string doubleSideFrame;
  std::string doubleBottomFrame;

  std::string inventoryTemplate;

  // ---- The player -----------------------------------------------------------------------------

  std::int16_t playerRow = 0;
  std::int16_t playerCol = 0;
  float heading = 0;  // the player's: 0 still, 1 up, 2 up-right, ... 8 up-left; never reset

  // ---- The opponents and the arena grids ------------------------------------------------------

  // Records 1 to 25; record 0 is never used.
  std::array<Opponent, OpponentRecords + 1> OpponentTable{};
  // One sum per heading 1-8, rebuilt for every opponent's look-ahead.
  std::array<float, 9> LookAheadSum{};
  OccupantGridCells OccupantGrid;
  ValueGridCells ValueGrid;

  // ---- Placement sounds, scores ---------------------------------------------------------------

  int coinPlacementCounter = 0;  // every third coin placed plays the coin-toss jingle
  int sparkCounter = 0;          // every eleventh title spark ticks

  float bestScore = 0;            // highest round score since the program started
  float topScore = 0;             // highest score stored in GORVANE.TOP
  bool topScoreFileKept = false;  // GORVANE.TOP is there but the system refused to read it
  float previousTop = 0;          // topScore as it was before this round end

  // The tune text and tempo handed to PlayTune; the tempo starts at 0, so tunes run at 150.
  std::string tuneText;
  std::int16_t tuneTempo = 0;
};

inline State state;

// Puts every value of the state back to its program-start value (grids and tables emptied).
void ResetGorvaneState();
// Builds the glyph texts, the frame texts and the inventory template.
void BuildGorvaneTexts();

}  // namespace gorvane
