// The names the console's files may have: a plain name in the file folder, never a path.
#pragma once

#include <string_view>

// A name OpenFile takes: not empty, no folder part, no "..", no NUL byte. Anything a player may
// be sent that names a file (a recording's file lines) is held to the same rule.
bool AcceptableFileName(std::string_view name);
