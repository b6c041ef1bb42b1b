// Shared set-up of the marble tests: a headless console with pelloran's state at its start
// values, score files in a folder of the test's own, and boards laid out from pictures.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "marble/state.h"
#include "modules/toolkit.h"
#include "tests/support/headless_console.h"

namespace pelloran {

// A board as a picture: rows A to G, ten cells each, one blank between cells. A cell is the
// ring's opening (^ up, > right, v down, < left) and what it holds (. nothing, 1-4 a ball of
// that slot). Every slot's ballsOnBoard is counted from the picture.
inline void LayBoard(const std::array<std::string, 7>& rows) {
  for (PlayerSlot& slot : state.PlayerTable) slot.ballsOnBoard = 0;
  for (int row = FirstRow; row <= LastRow; ++row) {
    const std::string& picture = rows.at(row - 1);
    ASSERT_EQ(picture.size(), 29u) << "row " << row << ": \"" << picture << "\"";
    for (int column = FirstColumn; column <= LastColumn; ++column) {
      const char opening = picture.at(static_cast<std::size_t>(column - 1) * 3);
      const char ball = picture.at(static_cast<std::size_t>(column - 1) * 3 + 1);
      const std::string signs = "^>v<";
      ASSERT_NE(signs.find(opening), std::string::npos) << "row " << row << " column " << column;
      state.OpeningGrid(column, row) = static_cast<std::int16_t>(signs.find(opening) + 1);
      const int owner = ball == '.' ? 0 : ball - '0';
      ASSERT_TRUE(owner >= 0 && owner <= 4) << "row " << row << " column " << column;
      state.BallGrid(column, row) = static_cast<std::int16_t>(owner);
      if (owner > 0) ++state.PlayerTable.at(owner).ballsOnBoard;
    }
  }
}

// A board with every ring opening down and no balls, row by row: the picture of one row.
inline const std::string EmptyDownRow = "v. v. v. v. v. v. v. v. v. v.";

struct MarbleTest : ::testing::Test {
  // Starts the console with the key script and the start time, pelloran's start values, the
  // 80-column screen and the sound off; score files go to a fresh folder.
  void Start(const std::string& keys = "", const std::string& start = "2000-01-01 12:00:00") {
    console = std::make_unique<HeadlessConsole>(keys, start);
    ResetPelloranState();
    ResetToolkit();
    SetTextWidth(80);
    state.screenWidth = 80;
    state.soundSwitch = 0;
    folder = std::filesystem::temp_directory_path() /
             ("pelloran_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetFileFolder(folder.string());
  }
  void TearDown() override {
    console.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  std::string Row(int row) const { return console->Row(row); }
  // `length` cells of a row from `column` on, as UTF-8 text.
  std::string Cells(int row, int column, int length) const {
    const std::string text = Row(row);
    std::size_t begin = 0;
    auto step = [&text](std::size_t at) {
      const auto lead = static_cast<unsigned char>(text.at(at));
      return at + (lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4);
    };
    for (int k = 1; k < column; ++k) begin = step(begin);
    std::size_t end = begin;
    for (int k = 0; k < length && end < text.size(); ++k) end = step(end);
    return text.substr(begin, end - begin);
  }
  // The attribute digits of one cell: foreground, then background.
  std::string AttributeAt(int row, int column) const {
    return console->Attributes(row).substr(static_cast<std::size_t>(column - 1) * 2, 2);
  }
  int TonesAt(double frequency_hz) const {
    int count = 0;
    for (const ToneEvent& tone : console->host.toneLog) count += tone.frequency_hz == frequency_hz;
    return count;
  }

  std::unique_ptr<HeadlessConsole> console;
  std::filesystem::path folder;
};

}  // namespace pelloran
