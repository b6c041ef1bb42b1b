// The start time of a run on a virtual clock: "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <string>

#include "console/host/host.h"

// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed.
bool ParseStartTime(const std::string& text, WallTime& start);
