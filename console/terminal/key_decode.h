// Turning what ncurses reads into the classic key texts: one character for an ordinary key, or
// the character 0 and the scan code for an extended key.
#pragma once

#include <string>

enum class KeyAction { Key, ToggleMute, Pause, Resize, Ignore };

struct DecodedKey {
  KeyAction action = KeyAction::Ignore;
  std::string text;  // the key text when action is Key
};

// `isFunctionKey` is true when get_wch answered KEY_CODE_YES; `utf8` tells whether characters
// above 127 are Unicode (otherwise only plain ASCII is taken).
DecodedKey DecodeKey(bool isFunctionKey, unsigned key, bool utf8);
