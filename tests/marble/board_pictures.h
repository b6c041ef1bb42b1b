// Boards written as pictures for the marble tests: one line per row A-G, one cell per ring
// (columns 1-10, a blank between cells). A cell is the ring's opening (^ up, > right, v down,
// < left) and its ball: '.' none, or the owner by ball colour: g slot 1 (green), b slot 2
// (blue), m slot 3 (magenta), r slot 4 (red). "vg" is a ring opening down holding slot 1's ball.
#pragma once

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "marble/state.h"

namespace pelloran {

using BoardPicture = std::array<std::string, 7>;

inline constexpr char OpeningChars[] = "?^>v<";  // by opening code 0-4
inline constexpr char OwnerChars[] = ".gbmr";    // by slot 0-4

inline int IndexIn(const char* chars, char c) {
  const std::string text(chars);
  const std::size_t at = text.find(c);
  EXPECT_NE(at, std::string::npos) << "'" << c << "' in a board picture";
  return at == std::string::npos ? 0 : static_cast<int>(at);
}

// Lays the picture onto the grids (the border stays 0) and counts each slot's ballsOnBoard.
inline void SetBoard(const BoardPicture& picture) {
  state.OpeningGrid = {};
  state.BallGrid = {};
  for (PlayerSlot& slot : state.PlayerTable) slot.ballsOnBoard = 0;
  for (int row = FirstRow; row <= LastRow; ++row) {
    const std::string& line = picture[row - 1];
    ASSERT_EQ(line.size(), 29u) << "row " << row << ": \"" << line << "\"";
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      const char opening = line[(column - 1) * 3];
      const char owner = line[(column - 1) * 3 + 1];
      state.OpeningGrid(column, row) = static_cast<std::int16_t>(IndexIn(OpeningChars, opening));
      const int slot = IndexIn(OwnerChars, owner);
      state.BallGrid(column, row) = static_cast<std::int16_t>(slot);
      if (slot > 0) state.PlayerTable[slot].ballsOnBoard += 1;
    }
  }
}

// The grids as a picture.
inline BoardPicture BoardNow() {
  BoardPicture picture;
  for (int row = FirstRow; row <= LastRow; ++row) {
    std::string line;
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      if (column > FirstColumn) line += ' ';
      const int opening = state.OpeningGrid(column, row);
      const int slot = state.BallGrid(column, row);
      line += opening >= 0 && opening <= 4 ? OpeningChars[opening] : '#';
      line += slot >= 0 && slot <= 4 ? OwnerChars[slot] : '#';
    }
    picture[row - 1] = line;
  }
  return picture;
}

// Prints pictures one row a line in failure messages.
inline std::string Shown(const BoardPicture& picture) {
  std::string text = "\n";
  for (int row = 0; row < 7; ++row)
    text += std::string(1, static_cast<char>('A' + row)) + "  " + picture[row] + "\n";
  return text;
}

}  // namespace pelloran
