// The page's test mode hands over a key script as the headless host does: a whole game run on
// a host built on ScriptedKeys ends on the same screen, at the same virtual moment, as on the
// headless host.
#include "console/headless/scripted_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/headless/screen_dump.h"
#include "console/host/run.h"
#include "console/host_support/virtual_clock.h"
#include "program/gorvane.h"
#include "program/pelloran.h"

namespace {

// The web host's virtual clock and key script, without its page: a used-up script ends the run
// where the page would wait for the player.
struct ScriptedHost : Host {
  VirtualClock clock;
  ScriptedKeys script;
  int waits = 0;
  // Far more waits than the scripts here take: a hand-over that stops the clock ends the run.
  static constexpr int MostWaits = 1000000;

  void Present(const ConsoleModel&) override {}
  void PumpInput(KeyQueue& keys) override { PumpScriptedKeys(script, keys, clock.elapsed_us); }
  double NowMonotonic() override { return clock.Monotonic_s(); }
  WallTime WallClock() override { return clock.Wall(); }
  double SecondsSinceMidnight() override { return clock.SecondsSinceMidnight(); }
  ClockKind Clock() const override { return ClockKind::Virtual; }
  void WaitUntil(double deadline_s, WaitReason reason) override {
    if (++waits > MostWaits) EndRun(ExitStatus::Error, "the clock stands still");
    if (ScriptedKeyDue(script, clock.elapsed_us)) return;
    if (reason == WaitReason::Key && !script.pending && !ScriptStepLeft(script)) {
      EndRun(ExitStatus::HeadlessLimit, "used up");
    }
    const auto deadline_us = static_cast<std::int64_t>(std::ceil(deadline_s * MicrosPerSecond));
    if (deadline_us > clock.elapsed_us) clock.elapsed_us = deadline_us;
  }
};

struct Ended {
  std::string screen;
  std::int64_t elapsed_us = 0;
};

const char* const Start = "2024-03-09 21:15:30";

Ended OnHeadless(void (*game)(), const std::string& keys, const std::string& folder) {
  HeadlessOptions options;
  std::string error;
  EXPECT_TRUE(ParseStartTime(Start, options.start));
  EXPECT_TRUE(ParseKeyScript(keys, options.keys, error)) << error;
  HeadlessHost host(options);
  RunConsoleProgram(host, game, folder);
  return {ScreenDump(Model()), host.time.elapsed_us};
}

Ended OnScripted(void (*game)(), const std::string& keys, const std::string& folder) {
  ScriptedHost host;
  WallTime start;
  std::string error;
  EXPECT_TRUE(ParseStartTime(Start, start));
  host.clock = VirtualClockFrom(start);
  EXPECT_TRUE(ParseKeyScript(keys, host.script.steps, error)) << error;
  RunConsoleProgram(host, game, folder);
  return {ScreenDump(Model()), host.clock.elapsed_us};
}

struct GameCase {
  const char* name;
  void (*game)();
  const char* keys;
};

class ScriptedKeysTest : public testing::TestWithParam<GameCase> {};

TEST_P(ScriptedKeysTest, EndsAsTheHeadlessRunEnds) {
  const GameCase& c = GetParam();
  // Each run in a folder of its own: a score one run saves must not meet the other.
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / (std::string("scripted_keys_") + c.name);
  fs::remove_all(folder);
  fs::create_directories(folder / "headless");
  fs::create_directories(folder / "scripted");
  const Ended headless = OnHeadless(c.game, c.keys, (folder / "headless").string());
  const Ended scripted = OnScripted(c.game, c.keys, (folder / "scripted").string());
  fs::remove_all(folder);
  EXPECT_EQ(scripted.elapsed_us, headless.elapsed_us);
  EXPECT_EQ(scripted.screen, headless.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ScriptedKeysTest,
    testing::Values(GameCase{"gorvane_title", GorvaneProgram.game, "n"},
                    GameCase{
                        "gorvane_round", GorvaneProgram.game,
                        "n n y wait:1 Right wait:0.5 Down Down wait:2 Home B wait:3 Tab Shift+Tab"},
                    GameCase{"pelloran_board", PelloranProgram.game,
                             "1 n \"Ann\" Enter Enter y y G wait:1 G 3"}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

TEST(ScriptedKeys, AKeyWaitsForAnEmptyReadAndItsPause) {
  ScriptedKeys script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("wait:1 a b", script.steps, error)) << error;
  // Nothing read yet: nothing is handed over.
  EXPECT_FALSE(ScriptedKeyDue(script, 0));
  KeyQueue keys;
  PumpScriptedKeys(script, keys, 0);  // an empty read
  EXPECT_FALSE(ScriptedKeyDue(script, 999999));
  EXPECT_TRUE(ScriptedKeyDue(script, 1000000));
  // Due once: a second wait before the read lets the clock move on.
  EXPECT_FALSE(ScriptedKeyDue(script, 1000000));
  PumpScriptedKeys(script, keys, 1000000);
  ASSERT_EQ(keys.keys.size(), 1u);
  EXPECT_EQ(keys.keys.front(), "a");
  // The next key wants an empty read first.
  EXPECT_FALSE(ScriptedKeyDue(script, 2000000));
  keys.keys.clear();
  PumpScriptedKeys(script, keys, 2000000);
  EXPECT_TRUE(ScriptedKeyDue(script, 2000000));
  PumpScriptedKeys(script, keys, 2000000);
  EXPECT_EQ(keys.keys.front(), "b");
  EXPECT_FALSE(ScriptStepLeft(script));
}

TEST(ScriptedKeys, AKeyTypedAfterTheScriptIsHandedOverAsItsNext) {
  ScriptedKeys script;
  AppendScriptedKey(script, "x");
  KeyQueue keys;
  PumpScriptedKeys(script, keys, 0);
  ASSERT_TRUE(ScriptedKeyDue(script, 0));
  PumpScriptedKeys(script, keys, 0);
  ASSERT_EQ(keys.keys.size(), 1u);
  EXPECT_EQ(keys.keys.front(), "x");
}

}  // namespace
