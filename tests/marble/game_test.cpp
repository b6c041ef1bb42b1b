// The game cycle's own rules: the display refused without the palette, and the turn passing on
// to the next named slot (so the first mover is the named slot after the drawn one).
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/headless/screen_dump.h"
#include "console/host/model.h"
#include "console/host/run.h"
#include "marble/entry.h"
#include "marble/game.h"
#include "marble/state.h"
#include "tests/marble/marble_fixture.h"
#include "tests/support/headless_console.h"

namespace pelloran {
namespace {

struct NoPaletteHost : TestHost {
  NoPaletteHost() : TestHost(TestOptions()) {}
  bool CanSetPalette() override { return false; }
};

struct AdvisingHost : NoPaletteHost {
  std::string DisplayAdvice() override { return "try another display"; }
};

// After the box the program ends with status 1 and says on standard error what the display
// lacks and what the host suggests: the box alone went by unexplained.
TEST(DisplayTest, ADisplayWithoutThePaletteGetsTheRefusalTheWarbleAndFiveSeconds) {
  AdvisingHost host;
  SetProgramName("pelloran");
  const ProgramEnd end = RunConsoleProgram(host, RunPelloran);
  EXPECT_EQ(end.exitStatus, ExitStatus::Error);
  EXPECT_EQ(end.message,
            "pelloran: the display cannot show the 64-colour palettes the game needs; "
            "try another display");
  EXPECT_EQ(Model().text.columns, 80);
  EXPECT_EQ(Model().mode, ScreenMode::Text);
  const std::string row = RowText(Model(), 20);
  EXPECT_EQ(row.substr(17, 47), "< Pelloran does not support existing display! >");
  EXPECT_EQ(RowAttributes(Model(), 20).substr(34, 2), "e5");
  int clicks = 0;
  for (const ToneEvent& tone : host.toneLog) clicks += tone.frequency_hz == 2700;
  EXPECT_EQ(clicks, 1) << "the warble sounds as if the sound were on";
  EXPECT_GT(static_cast<double>(host.time.elapsed_us) / 1e6, 5.0);
  EXPECT_LT(static_cast<double>(host.time.elapsed_us) / 1e6, 6.0) << "no welcome box, no tune";
}

struct TurnOrderTest : MarbleTest {
  void SetUp() override { Start(); }
};

// With players in slots 1 and 2 only, slot 1 moves first after three of the four draws; with
// Ann and the computer (slots 1 and 4), each after two.
TEST_F(TurnOrderTest, TheTurnPassesOnToTheNextSlotWithAName) {
  const struct {
    const char* names[4];
    int firstMover[4];  // after a draw of slot 1, 2, 3, 4
  } cases[] = {
      {{"Ann", "Bob", "", ""}, {2, 1, 1, 1}},
      {{"Ann", "", "", "Pelloran"}, {4, 4, 4, 1}},
      {{"Ann", "Bob", "Cat", "Dan"}, {2, 3, 4, 1}},
      {{"Whoops", "", "", ""}, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    for (int slot = 1; slot <= 4; ++slot) state.PlayerTable.at(slot).name = c.names[slot - 1];
    for (int drawn = 1; drawn <= 4; ++drawn) {
      state.currentPlayer = static_cast<std::int16_t>(drawn);
      PassTurnOn();
      EXPECT_EQ(state.currentPlayer, c.firstMover[drawn - 1]) << c.names[1] << " drawn " << drawn;
    }
  }
}

}  // namespace
}  // namespace pelloran
