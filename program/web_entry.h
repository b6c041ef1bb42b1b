// The entry of a game in a web page: the page's choices (a test mode's start time and key
// script, muted sound, a recording to watch) come as arguments from its script; the run goes on
// the web host, and how it ended is said on the page.
#pragma once

#include "program/entry.h"

// Arguments: --start "YYYY-MM-DD HH:MM:SS" and --keys SCRIPT together for the test mode,
// --mute, --replay TEXT for a recording to watch. Returns the exit status.
int RunWebProgram(int argc, char** argv, const ProgramInfo& program);
