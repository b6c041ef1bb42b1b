// The stick's dead zone is about a quarter of its travel, so that a stick at rest never steers;
// its sectors are cut at 22.5 degrees either side of each axis.
#include "console/window/gamepad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns controller events into key presses, with one PadState shared by all the open controllers.
// PadPressOf answers a button at once but only records a move of the stick; SettleStick, called
// after the waiting moves, compares the direction with the last one and gives the key.
// FollowGamepadDevices keeps the list of open controllers in step with what is plugged in.
// StartGamepads has to succeed before controllers are reported, and StopGamepads closes them and
// leaves the subsystem.
constexpr int DeadZone = 8000;  // of 32767

// The first entry for the control wins; a control without an entry gives PadAction::None.
PadPress KeyFor(PadControl control, std::span<const PadKey> keys) {
  for (const PadKey& key : keys) {
    if (key.control == control) return {PadAction::Key, std::string(key.key)};
  }
  return {};
}

std::optional<PadControl> FaceControl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadControl::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadControl::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadControl::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadControl::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadControl::Back;
    default:
      return std::nullopt;
  }
}

// The d-pad's arrows held now as one of the eight directions, or none.
std::optional<PadControl> DpadDirection(const PadState& state) {
  // Opposite arrows held together cancel out. Up with right gives across 1 and down -1, so
  // Directions[0][2], UpRight.
  const int across = (state.right ? 1 : 0) - (state.left ? 1 : 0);
  const int down = (state.down ? 1 : 0) - (state.up ? 1 : 0);
  static constexpr PadControl Directions[3][3] = {
      {PadControl::UpLeft, PadControl::Up, PadControl::UpRight},
      {PadControl::Left, PadControl::Up, PadControl::Right},  // the centre is never asked for
      {PadControl::DownLeft, PadControl::Down, PadControl::DownRight},
  };
  if (across == 0 && down == 0) return std::nullopt;
  return Directions[down + 1][across + 1];
}

// Follows an arrow of the d-pad; true when it is one.
bool FollowDpad(Uint8 button, bool pressed, PadState& state) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      state.up = pressed;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      state.down = pressed;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      state.left = pressed;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      state.right = pressed;
      return true;
    default:
      return false;
  }
}

PadPress ButtonPress(const SDL_ControllerButtonEvent& event, PadState& state,
                     std::span<const PadKey> keys) {
  const bool pressed = event.state == SDL_PRESSED;
  // The arrows come before the test for a release, because a release has to clear the held arrow
  // too. It gives no key, even when another arrow stays down and the direction changes with it.
  if (FollowDpad(event.button, pressed, state)) {
    if (!pressed) return {};
    const std::optional<PadControl> direction = DpadDirection(state);
    // No direction is left when the new arrow is opposite to the one held, and the press then
    // gives nothing.
    return direction ? KeyFor(*direction, keys) : PadPress{};
  }
  if (!pressed) return {};
  // Start is answered before the key table is looked at, so it pauses whatever keys the program
  // gave.
  if (event.button == SDL_CONTROLLER_BUTTON_START) return {PadAction::Pause, {}};
  const std::optional<PadControl> control = FaceControl(event.button);
  return control ? KeyFor(*control, keys) : PadPress{};
}

void StickMove(const SDL_ControllerAxisEvent& event, PadState& state) {
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) state.stickX = event.value;
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) state.stickY = event.value;
}

}  // namespace

std::optional<PadControl> StickDirection(int x, int y) {
  const double length = std::hypot(static_cast<double>(x), static_cast<double>(y));
  if (length < DeadZone) return std::nullopt;
  // Sectors counted anticlockwise from the right, with up as y below 0.
  const double angle = std::atan2(-static_cast<double>(y), static_cast<double>(x));
  // The angle gives -4 to 4 eighths of a turn, and adding 8 keeps the remainder from going
  // negative. Straight down is -2, so sector 6; both -4 and 4 end as sector 4, left. The point
  // (6000, -6000) has length 8485, past the dead zone, and falls in sector 1, UpRight.
  const int sector =
      static_cast<int>(std::lround(angle / (std::numbers::pi / 4)) + 8) % 8;  // 0 is right
  static constexpr PadControl Sectors[8] = {
      PadControl::Right, PadControl::UpRight,  PadControl::Up,   PadControl::UpLeft,
      PadControl::Left,  PadControl::DownLeft, PadControl::Down, PadControl::DownRight,
  };
  return Sectors[sector];
}

PadPress PadPressOf(const SDL_Event& event, PadState& state, std::span<const PadKey> keys) {
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return ButtonPress(event.cbutton, state, keys);
    case SDL_CONTROLLERAXISMOTION:
      StickMove(event.caxis, state);
      return {};
    default:
      return {};
  }
}

PadPress SettleStick(PadState& state, std::span<const PadKey> keys) {
  const std::optional<PadControl> direction = StickDirection(state.stickX, state.stickY);
  if (direction == state.stick) return {};
  // Stored even when the stick is back at its centre, so that entering the same direction again
  // gives its key again.
  state.stick = direction;
  return direction ? KeyFor(*direction, keys) : PadPress{};
}

void StartGamepads(Gamepads& pads) {
  if (pads.started) return;
  // After a failure `started` stays false: a later call tries again, and StopGamepads does not
  // quit what was not started.
  pads.started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool FollowGamepadDevices(Gamepads& pads, const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device `which` is SDL's device index, while for a removed one it is the
    // instance id, hence the search by id below. A controller that fails to open is left out of
    // the list, but the event still counts as handled.
    if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
      pads.open.push_back(pad);
    }
    return true;
  }
  if (event.type != SDL_CONTROLLERDEVICEREMOVED) return false;
  const auto gone = std::find_if(pads.open.begin(), pads.open.end(), [&](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
  });
  if (gone != pads.open.end()) {
    SDL_GameControllerClose(*gone);
    pads.open.erase(gone);
  }
  // Nothing held on the controller that went may stay marked as held. The state being shared, this
  // also forgets what the others hold.
  pads.state = {};
  return true;
}

void StopGamepads(Gamepads& pads) {
  // The controllers are closed while their subsystem is still running.
  for (SDL_GameController* pad : pads.open) SDL_GameControllerClose(pad);
  pads.open.clear();
  if (pads.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads.started = false;
}
