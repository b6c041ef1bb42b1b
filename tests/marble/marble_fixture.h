// Shared set-up of the marble tests: a headless console with pelloran's state at its start
// values and score files in a folder of the test's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "marble/state.h"
#include "modules/toolkit.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_folder.h"

namespace pelloran {

// One row of a board picture (tests/marble/board_pictures.h): every ring opening down, no ball.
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
    folder = FreshTestFolder("pelloran");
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
