// The key decisions of the window that the Xvfb sessions cannot easily reach: Num Lock on the
// number pad, the window's own keys acting once per press, control letters, and typed text that
// code page 437 has or lacks.
#include "console/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the key description SDL would deliver with a press. Fields not set here stay zero, and
// without a third argument no modifier is down.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

// One press and what it must give; `what` only names the row in a failure message.
struct PressCase {
  const char* what;
  SDL_Keysym key;
  bool repeat;
  WindowKeyAction action;
  std::string text;
};

// Extended keys are a zero byte and a scan code. They are written as character lists because a
// literal starting with \0 would give an empty string. Held keys repeat when they go to the
// program, as Right does, but the window's own keys ignore repeats. Control letters give their
// place in the alphabet, so Z, the 26th, is \x1a; Ctrl+C is taken out as an interrupt.
const PressCase Presses[] = {
    {"keypad 7", Key(SDL_SCANCODE_KP_7, SDLK_KP_7), false, WindowKeyAction::Key, {'\0', 71}},
    {"keypad 5", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), false, WindowKeyAction::Key, {'\0', 76}},
    {"keypad 7, Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), false,
     WindowKeyAction::None, ""},  // its digit comes as typed text
    {"held Right", Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT), true, WindowKeyAction::Key, {'\0', 77}},
    {"keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, WindowKeyAction::Key, "\r"},
    {"Alt+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false,
     WindowKeyAction::ToggleFullscreen, ""},
    {"Alt+Enter held", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), true,
     WindowKeyAction::None, ""},
    {"F9 held", Key(SDL_SCANCODE_F9, SDLK_F9), true, WindowKeyAction::None, ""},
    {"F12", Key(SDL_SCANCODE_F12, SDLK_F12), false, WindowKeyAction::Screenshot, ""},
    {"F1", Key(SDL_SCANCODE_F1, SDLK_F1), false, WindowKeyAction::Pause, ""},
    {"Pause", Key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), false, WindowKeyAction::Pause, ""},
    {"F1 held", Key(SDL_SCANCODE_F1, SDLK_F1), true, WindowKeyAction::None, ""},
    {"F2", Key(SDL_SCANCODE_F2, SDLK_F2), false, WindowKeyAction::Key, {'\0', 60}},
    {"Ctrl+A", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), false, WindowKeyAction::Key, "\x01"},
    {"Ctrl+Z", Key(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), false, WindowKeyAction::Key, "\x1a"},
    {"Ctrl+C", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), false, WindowKeyAction::Interrupt, ""},
    {"Ctrl+Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LCTRL), false, WindowKeyAction::None,
     ""},
    {"a letter", Key(SDL_SCANCODE_A, SDLK_a), false, WindowKeyAction::None, ""},  // typed text
};

// The text is compared for every row, so an action other than Key must also leave it empty.
TEST(KeyOfPress, DecidesAsTheTableSays) {
  for (const PressCase& c : Presses) {
    const WindowKey got = KeyOfPress(c.key, c.repeat);
    EXPECT_EQ(got.action, c.action) << c.what;
    EXPECT_EQ(got.text, c.text) << c.what;
  }
}

// The input is UTF-8 and each character becomes a key of its own: the two bytes C3 A9 are the
// single code page 437 byte 82.
TEST(KeysOfText, GivesCodePage437LettersAndDropsTheRest) {
  EXPECT_EQ(KeysOfText("x"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(KeysOfText("\xC3\xA9t\xC3\xA9"), (std::vector<std::string>{"\x82", "t", "\x82"}));
  EXPECT_EQ(KeysOfText("\xE2\x82\xAC"), std::vector<std::string>{}) << "the euro sign";
  // Code page 437 draws this heart at code 3, which as a key would be Ctrl+C, so it has to be
  // dropped.
  EXPECT_EQ(KeysOfText("\xE2\x99\xA5"), std::vector<std::string>{}) << "a control picture";
  // C3 needs a following byte from 80 to BF. The bracket is 28, so it is read afresh as a
  // character of its own.
  EXPECT_EQ(KeysOfText("\xC3(a"), (std::vector<std::string>{"(", "a"}))
      << "a broken sequence drops its lead byte only";
}

}  // namespace
