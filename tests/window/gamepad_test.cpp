// A gamepad's presses as the game gets them: a virtual controller of SDL's, its buttons and
// stick moved by the test, and its events turned into gorvane's keys by gorvane's own table. Also
// the stick's sectors and the d-pad's diagonals, and a held direction that does not repeat.
#include "console/window/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scan_codes.h"
#include "program/gorvane.h"
#include "program/pelloran.h"

namespace {

std::string Ext(ScanCode code) { return ExtendedKeyText(code); }

// gorvane's table, as its program gives it to the window (read when the tests run: the program's
// description is made at start-up).
std::span<const PadKey> Gorvane() { return GorvaneProgram.padKeys; }

// Each test sets buttons or axes on joystick_, then calls Pressed(), which lets SDL turn the new
// state into events and gorvane's table turn the events into key texts. pads_.state lives through
// the whole test, so a later look can tell a direction still held from a new one.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps SDL from installing its own SIGINT and SIGTERM handlers. It has to be set before the
    // subsystem starts, because that is when SDL reads it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button that exists, and the same for the axes below: with 6 axes, (1 << 6)
    // - 1 is 63, bits 0 to 5.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    // The window opens a controller when SDL says it was added.
    bool added = false;
    // The call stands left of the ||, so every event reaches FollowGamepadDevices. The other way
    // round, the first success would short-circuit the rest.
    for (const SDL_Event& event : Events()) added = FollowGamepadDevices(pads_, event) || added;
    ASSERT_TRUE(added);
    ASSERT_EQ(pads_.open.size(), 1u);
    joystick_ = SDL_GameControllerGetJoystick(pads_.open.front());
  }
  // GoogleTest runs this even when an assertion in SetUp failed, so device_ may still be -1.
  // StopGamepads comes first, while the device and the subsystem still exist.
  void TearDown() override {
    StopGamepads(pads_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  static std::vector<SDL_Event> Events() {
    // The virtual setters only store a value. This update applies it and queues the button and
    // axis events that the loop below collects.
    SDL_GameControllerUpdate();
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) events.push_back(event);
    return events;
  }
  // The key texts (and "pause") the events since the last look give.
  std::vector<std::string> Pressed() {
    std::vector<std::string> keys;
    for (const SDL_Event& event : Events()) {
      // Events about devices coming and going are used up here and are not looked up as presses.
      if (FollowGamepadDevices(pads_, event)) continue;
      const PadPress press = PadPressOf(event, pads_.state, Gorvane());
      if (press.action == PadAction::Key) keys.push_back(press.key);
      if (press.action == PadAction::Pause) keys.emplace_back("pause");
    }
    // The stick is judged once, after all events, because its two axes arrive as separate ones. On
    // the way to (30000, -30000) it would otherwise pass through (30000, 0) and give a Right
    // nobody meant.
    const PadPress stick = SettleStick(pads_.state, Gorvane());
    if (stick.action == PadAction::Key) keys.push_back(stick.key);
    return keys;
  }
  // ASSERT_EQ returns from this helper only, so a failure is recorded but the calling test runs
  // on.
  void Button(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0);
  }
  // Negative y is up, as SDL reports it.
  void Stick(int x, int y) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y), 0);
  }

  int device_ = -1;
  Gamepads pads_;
  SDL_Joystick* joystick_ = nullptr;
};

using Keys_ = std::vector<std::string>;

TEST_F(VirtualPad, ButtonsTypeGorvanesKeysAndStartPauses) {
  const struct {
    SDL_GameControllerButton button;
    std::string key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, " "},
      {SDL_CONTROLLER_BUTTON_X, "B"},
      {SDL_CONTROLLER_BUTTON_Y, "T"},
      {SDL_CONTROLLER_BUTTON_B, "G"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "\t"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Ext(ScanCode::ShiftTab)},
      {SDL_CONTROLLER_BUTTON_BACK, "\x1B"},
      {SDL_CONTROLLER_BUTTON_START, "pause"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Ext(ScanCode::Up)},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Ext(ScanCode::Left)},
  };
  for (const auto& c : cases) {
    Button(c.button, true);
    EXPECT_EQ(Pressed(), Keys_{c.key}) << SDL_GameControllerGetStringForButton(c.button);
    // Letting go before the next case matters for the d-pad: with Up still held, Left would come
    // out as a diagonal.
    Button(c.button, false);
    EXPECT_EQ(Pressed(), Keys_{}) << "a release types nothing";
  }
}

// An arrow pressed while a neighbour is held gives the diagonal in place of its own key: Right
// with Up held is PgUp. Letting go of one of the two types nothing, not even the arrow that is
// left.
TEST_F(VirtualPad, TheDpadGivesADiagonalForTwoArrowsAndAHeldArrowDoesNotRepeat) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Pressed(), Keys_{Ext(ScanCode::Up)});
  EXPECT_EQ(Pressed(), Keys_{});  // still held
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(Pressed(), Keys_{Ext(ScanCode::PgUp)});
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_EQ(Pressed(), Keys_{});
  // Both presses fall into one look but stay two events, translated in turn: Down alone first,
  // then Left with Down held, which is End.
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Pressed(), (Keys_{Ext(ScanCode::Down), Ext(ScanCode::End)}));
}

// A key comes when the stick enters a direction, not while it stays there. Coming to rest types
// nothing, and the next push types again.
TEST_F(VirtualPad, TheStickSteersOnceADirectionWithItsCornersDiagonal) {
  Stick(32767, 0);
  EXPECT_EQ(Pressed(), Keys_{Ext(ScanCode::Right)});
  Stick(32000, 500);  // the same direction, held: no repeat
  EXPECT_EQ(Pressed(), Keys_{});
  Stick(30000, -30000);
  EXPECT_EQ(Pressed(), Keys_{Ext(ScanCode::PgUp)});
  Stick(1000, -1000);  // at rest
  EXPECT_EQ(Pressed(), Keys_{});
  Stick(32767, 0);
  EXPECT_EQ(Pressed(), Keys_{Ext(ScanCode::Right)});
}

// The last two rows close in on the border between Right and its corner, which lies between 17 and
// 26 degrees. The dead zone covers at least (5000, -5000), about 7071 from the centre.
TEST(StickDirection, EightSectorsAroundADeadZone) {
  const struct {
    int x, y;
    std::optional<PadControl> direction;
  } cases[] = {
      {0, 0, std::nullopt},
      {5000, -5000, std::nullopt},
      {0, -32768, PadControl::Up},
      {0, 32767, PadControl::Down},
      {-32768, 0, PadControl::Left},
      {32767, 0, PadControl::Right},
      {-25000, -25000, PadControl::UpLeft},
      {25000, -25000, PadControl::UpRight},
      {-25000, 25000, PadControl::DownLeft},
      {25000, 25000, PadControl::DownRight},
      {32767, -10000, PadControl::Right},    // 17 degrees up: still right
      {32767, -16000, PadControl::UpRight},  // 26 degrees up: the corner
  };
  for (const auto& c : cases) EXPECT_EQ(StickDirection(c.x, c.y), c.direction) << c.x << "," << c.y;
}

TEST(PadPressOf, PelloranTakesNoGamepad) { EXPECT_TRUE(PelloranProgram.padKeys.empty()); }

// With an empty table button A finds no key, yet Start still pauses, so pausing does not depend on
// the program's table. The event is filled in by hand and needs no controller.
TEST(PadPressOf, AProgramWithoutAGamepadGetsNoKeys) {
  PadState state;
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  event.cbutton.state = SDL_PRESSED;
  EXPECT_EQ(PadPressOf(event, state, {}).action, PadAction::None);
  event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  EXPECT_EQ(PadPressOf(event, state, {}).action, PadAction::Pause);
}

}  // namespace
