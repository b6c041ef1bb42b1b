// Gamepads in the window, through SDL's game controller API: a press of a control becomes the
// key text the program gave for it (FrontEndOptions::padKeys), as its key would; Start pauses.
// A direction held does not repeat: the stick gives a key when it enters a direction, the d-pad
// when an arrow goes down (with the one already held, a diagonal).
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/host_support/front_end.h"

enum class PadAction { None, Key, Pause };

struct PadPress {
  PadAction action = PadAction::None;
  std::string key;  // the key text when action is Key
};

// What the sticks and the d-pad are held at, between events.
struct PadState {
  std::optional<PadControl> stick;  // the left stick's direction; none near its centre
  int stickX = 0;
  int stickY = 0;
  bool up = false, down = false, left = false, right = false;  // d-pad arrows held
};

// The stick's direction at (x, y), SDL's axis values (y grows downwards): one of eight
// 45-degree sectors, or none inside the dead zone.
std::optional<PadControl> StickDirection(int x, int y);

// What an SDL controller event does: a button going down. A move of the left stick is only
// followed here; every other event, and every control the program has no key for, gives None.
PadPress PadPressOf(const SDL_Event& event, PadState& state, std::span<const PadKey> keys);
// The stick once its moves waiting have been followed (each axis comes as an event of its own,
// so that a stick let go from a corner would otherwise pass through a side on its way back):
// a key when it has entered a new direction.
PadPress SettleStick(PadState& state, std::span<const PadKey> keys);

// The controllers the window has open. Opened only for a program that takes a gamepad; the
// subsystem reports the controllers already attached as added, so they open alike.
struct Gamepads {
  bool started = false;
  std::vector<SDL_GameController*> open;
  PadState state;
};
void StartGamepads(Gamepads& pads);
// Opens an added controller, closes a removed one; true when the event was one of those.
bool FollowGamepadDevices(Gamepads& pads, const SDL_Event& event);
void StopGamepads(Gamepads& pads);
