// Shared set-up of the screen tests: a headless console on a 40-column screen with gorvane's
// state at its start values, and expected rows built from placed texts.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arena/state.h"
#include "console/console.h"
#include "modules/toolkit.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_folder.h"

namespace gorvane {

// A text placed at a column of an expected row (UTF-8, one character a cell).
using Placed = std::pair<int, std::string>;

// Splits UTF-8 text into its characters.
inline std::vector<std::string> Cells(const std::string& text) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    cells.push_back(text.substr(i, length));
    i += length;
  }
  return cells;
}

// A 40-cell row: `edge` in columns 1 and 40 (empty for blanks), the texts at their columns.
inline std::string RowOf(std::initializer_list<Placed> texts, const std::string& edge = "│") {
  std::vector<std::string> row(40, " ");
  if (!edge.empty()) row[0] = row[39] = edge;
  for (const auto& [column, text] : texts) {
    int at = column - 1;
    for (const std::string& cell : Cells(text)) row.at(static_cast<std::size_t>(at++)) = cell;
  }
  std::string joined;
  for (const std::string& cell : row) joined += cell;
  return joined;
}

inline std::string PlainRow(std::initializer_list<Placed> texts) { return RowOf(texts, ""); }

inline std::string FrameTopRow() {
  std::string row = "┌";
  for (int i = 0; i < 38; ++i) row += "─";
  return row + "┐";
}

inline std::string FrameBottomRow() {
  std::string row = "└";
  for (int i = 0; i < 38; ++i) row += "─";
  return row + "┘";
}

struct ScreenTest : ::testing::Test {
  // Starts the console with the key script, gorvane's start values and a 40-column screen;
  // score files go to a fresh folder.
  void Start(const std::string& keys = "") {
    console = std::make_unique<HeadlessConsole>(keys);
    ResetGorvaneState();
    BuildGorvaneTexts();
    ResetToolkit();
    SetTextWidth(40);
    state.soundSwitch = 0;
    folder = FreshTestFolder("gorvane_screens");
    SetFileFolder(folder.string());
  }
  void TearDown() override {
    console.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  std::string Row(int row) const { return console->Row(row); }
  // The attribute digits of one cell: foreground, then background (+8 when blinking).
  std::string AttributeAt(int row, int column) const {
    return console->Attributes(row).substr(static_cast<std::size_t>(column - 1) * 2, 2);
  }
  // True when every cell of the columns holds the attribute.
  bool AllAttributes(int row, int firstColumn, int lastColumn, const std::string& attribute) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (AttributeAt(row, column) != attribute) return false;
    }
    return true;
  }
  int TonesAt(double frequency_hz) const {
    int count = 0;
    for (const ToneEvent& tone : console->host.toneLog) count += tone.frequency_hz == frequency_hz;
    return count;
  }

  std::unique_ptr<HeadlessConsole> console;
  std::filesystem::path folder;
};

}  // namespace gorvane
