// What the player chose on the command line for the front-end, shared by the hosts.
#pragma once

#include <span>
#include <string_view>

// What a gamepad offers a program, by place rather than by any library's names: the eight
// directions of the d-pad and the left stick (the diagonals on the stick's corners, or two
// d-pad arrows at once), the four face buttons, the shoulders and Back. Start is the front-end's
// own: it pauses.
enum class PadControl {
  Up,
  Down,
  Left,
  Right,
  UpLeft,
  UpRight,
  DownLeft,
  DownRight,
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
};

// A control and the key text the game gets for it, as the keyboard's key would give it.
struct PadKey {
  PadControl control;
  std::string_view key;
};

// How a terminal shows the graphics screen: by the pictures it says it shows (auto), by one
// picture protocol, or in symbols (off).
enum class PixelChoice { Auto, Sixel, Kitty, Off };

struct FrontEndOptions {
  bool mute = false;       // start with sound muted (F9 toggles it)
  std::string_view title;  // the program's name, for the window's or the terminal's title
  std::string_view keys;   // the program's keys, one a line as --help lists them: the key card
  std::span<const PadKey> padKeys;         // the program's gamepad; empty for none
  PixelChoice pixels = PixelChoice::Auto;  // --pixels, for the terminal
};
