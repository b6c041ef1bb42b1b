// A fresh arena on a headless console for the rule tests: state at its start values, texts
// built, 40 columns, an empty field with its border ring, and helpers to put things on it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "arena/round_setup.h"
#include "arena/state.h"
#include "console/private/runtime.h"
#include "modules/toolkit.h"
#include "tests/support/headless_console.h"

namespace gorvane {

struct ArenaTest : ::testing::Test {
  ArenaTest() {
    ResetGorvaneState();
    ResetToolkit();
    BuildGorvaneTexts();
    SetTextWidth(40);
    WriteBorderRing();
    state.soundSwitch = 0;
    state.barbsLeft = state.trapsLeft = state.gridsLeft = 10;
    state.playerEnergy = 2000;
    state.carriedEnergy = 0;
    state.opponentSlots = 0;
  }

  // Puts the player on a cell as the round set-up does (ValueGrid left at 0).
  static void PutPlayer(int row, int col) {
    state.playerRow = static_cast<std::int16_t>(row);
    state.playerCol = static_cast<std::int16_t>(col);
    state.OccupantGrid(row, col) = PlayerCode;
  }

  // Opponent k, alive, on a cell; opponentSlots grows to cover it.
  static void PutOpponent(int k, int row, int col, float energy, float heading = 0) {
    state.OpponentTable[k] =
        Opponent{energy, static_cast<float>(row), static_cast<float>(col), heading};
    state.OccupantGrid(row, col) = static_cast<float>(k);
    state.ValueGrid(row, col) = energy;
    if (state.opponentSlots < static_cast<float>(k)) state.opponentSlots = static_cast<float>(k);
    state.liveOpponents += 1;
  }

  static void PutObject(int row, int col, float value) {
    state.OccupantGrid(row, col) = value;
    state.ValueGrid(row, col) = value;
  }

  // A key waiting in the type-ahead, as ReadKey will return it.
  static void TypeKey(const std::string& keyText) { Runtime().model.typeAhead.Push(keyText); }
  static std::string Extended(int scanCode) { return std::string(1, '\0') + char(scanCode); }

  // The character in one cell, as UTF-8.
  std::string Cell(int row, int col) const {
    const std::string text = console.Row(row);
    std::size_t at = 0;
    for (int c = 1; c < col; ++c) at = NextCharacter(text, at);
    return text.substr(at, NextCharacter(text, at) - at);
  }
  // The two attribute digits of one cell: foreground hex, background.
  std::string Colours(int row, int col) const {
    return console.Attributes(row).substr(static_cast<std::size_t>(col - 1) * 2, 2);
  }

  static std::size_t NextCharacter(const std::string& text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
  }

  HeadlessConsole console;
};

}  // namespace gorvane
