// The keys of the front-ends, as --help lists them after the program's own, and the key card a
// paused front-end shows over the game's screen: the program's keys, the front-end's and "any
// key resumes", framed in code page 437 lines for the terminal and the window to draw alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every real front-end's keys, one a line in the help's layout: a key's name, at least two
// blanks, and its description from the 18th column, where the programs' own descriptions start.
inline constexpr std::string_view FrontEndKeys =
    "  F1, Pause       pause; any key resumes (a window pauses when left too)\n"
    "  F9              sound off / on\n"
    "  Ctrl+C          quit at once\n";
// The window's alone.
inline constexpr std::string_view WindowKeys =
    "  F11, Alt+Enter  in a window: fullscreen on / off\n"
    "  F12             in a window: save a picture of the screen in this folder\n";

inline constexpr int KeyCardColumns = 80;  // the card fits an 80-column screen

// The card's rows, all of one even width, in code page 437: a frame around a heading, the program's
// keys (`programKeys`, one a line as --help gives them), the front-end's (with the window's when
// `window`), and "any key resumes". Lines too long for the card are cut.
std::vector<std::string> KeyCardRows(std::string_view programKeys, bool window);
