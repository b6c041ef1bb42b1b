// The status rows: their templates, colours and the percent sign of a value too wide.
#include "arena/status_lines.h"

#include <gtest/gtest.h>

#include "arena/state.h"
#include "tests/arena/arena_fixture.h"

namespace gorvane {

namespace {

using StatusLineTest = ArenaTest;

TEST_F(StatusLineTest, EnergyLines) {
  struct Case {
    float energy;
    std::string text, colours;
  };
  // The number has five places and then one for a trailing minus. 2,000 fills the five, while
  // 99,999 needs six, so it is printed whole behind a percent sign and pushes the rest along. The
  // colour follows the unrounded energy: 199.5 is shown as 200 but already gets c0.
  const Case cases[] = {{2000, " ENERGY: 2,000 ", "f0"},
                        {200, " ENERGY:   200 ", "f0"},
                        {199.5, " ENERGY:   200 ", "c0"},
                        {-75, " ENERGY:    75-", "c0"},
                        {99999, " ENERGY: %99,999 ", "f0"}};
  for (const Case& c : cases) {
    SetColour(7, 0);
    BlankStatusRow(24);
    state.playerEnergy = c.energy;
    DrawEnergyLine();
    EXPECT_EQ(console.Row(24).substr(0, c.text.size()), c.text) << c.energy;
    EXPECT_EQ(Colours(24, 2), c.colours) << c.energy;
  }
  state.playerEnergy = 2000;
  BlankStatusRow(24);
  DrawSetUpEnergyLine();
  EXPECT_EQ(console.Row(24).substr(0, 15), " ENERGY: 2,000 ");
}

TEST_F(StatusLineTest, CombatAndInventoryLines) {
  state.playerEnergy = 1975;
  // Unlike the energy line, this one prints thousands without a comma. The colour is read inside
  // the word COMBAT and is c0 even at 1975, where the energy line would be f0.
  DrawCombatLine(75);
  EXPECT_EQ(console.Row(24), " Energy: 1975    COMBAT    Alien:   75  ");
  EXPECT_EQ(Colours(24, 20), "c0");
  state.playerEnergy = -550;
  DrawCombatLine(0);
  EXPECT_EQ(console.Row(24), " Energy:  550-   COMBAT    Alien:    0  ");
  state.barbsLeft = 3;
  state.trapsLeft = 10;
  state.gridsLeft = 0;
  DrawInventoryLine();
  EXPECT_EQ(console.Row(25), " <B>arbs:  3  <T>raps: 10  <G>rids:  0  ");
  EXPECT_EQ(Colours(25, 2), "f0");
}

}  // namespace

}  // namespace gorvane
