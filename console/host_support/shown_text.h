// Text from outside (a recording's line, a key script's token) as a message may show it.
#pragma once

#include <string>
#include <string_view>

// At most a few dozen characters, every byte outside printable ASCII (and the backslash) as
// \xNN, "..." after a longer text: a message never carries control bytes to the terminal.
std::string ShownText(std::string_view text);
