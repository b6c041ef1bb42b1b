// SDL's key events as the classic key texts, the way the terminal turns its keys: the scan codes
// of console/scan_codes.h for the extended keys, Enter 13, Backspace 8, Tab 9, Esc 27, control
// characters, and typed letters in code page 437. F1, Pause, F9, F11, F12, Alt+Enter and Ctrl+C
// are the window's own and never reach the game.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

enum class WindowKeyAction {
  None,
  Key,
  ToggleMute,
  ToggleFullscreen,
  Screenshot,
  Pause,
  Interrupt
};

struct WindowKey {
  WindowKeyAction action = WindowKeyAction::None;
  std::string text;  // the key text when action is Key
};

// A key pressed, or repeated while held (`repeat`: the window's own keys act once per press).
// Keys whose character comes as typed text give None here.
WindowKey KeyOfPress(const SDL_Keysym& key, bool repeat);

// Shift, Ctrl, Alt and the like: keys that only change another.
bool IsModifierKey(SDL_Scancode key);

// The key texts of typed text (UTF-8), one a character; a character that code page 437 lacks, or
// a control character, gives none.
std::vector<std::string> KeysOfText(const char* utf8);
