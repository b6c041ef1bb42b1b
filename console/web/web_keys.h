// Key events of the page to key texts: extended keys by their physical place (the keypad's keys
// without Num Lock too), typed characters through code page 437, and the page's own keys.
#pragma once

#include <string>
#include <string_view>

enum class WebKeyAction { None, Key, ToggleMute, ToggleFullscreen };

struct WebKey {
  WebKeyAction action = WebKeyAction::None;
  std::string text;  // the key text for Key: a character, or 0 and a scan code
};

// A key press as the browser names it: `code` the physical key ("ArrowUp", "Numpad7", "KeyA"),
// `key` what it types or means ("ArrowUp", "Home" on a keypad without Num Lock, "a", "é").
struct WebPress {
  std::string_view code;
  std::string_view key;
  bool shift = false;
  bool ctrl = false;  // Control or the command key: the browser's own shortcuts
  bool alt = false;
  bool repeat = false;
};

// What a press means for the game or the page. Presses with Control are left to the browser.
WebKey KeyOfWebPress(const WebPress& press);
