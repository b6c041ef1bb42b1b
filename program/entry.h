// The shared entry of both programs: command-line options, the choice of front-end, running the
// game on it and turning the way it ended into the exit status.
#pragma once

#include <string_view>

struct ProgramInfo {
  std::string_view name;         // "gorvane"
  std::string_view description;  // one line: what the game is
  std::string_view keys;         // the keys, one per line, for --help
  void (*game)() = nullptr;      // the game from start-up to exit
};

// Runs the game on the front-end the options choose. Exit status: 0 when the game ended by
// itself, 1 on a fatal stop, 2 on a bad command line, 3 when a headless run hit its time limit
// or used up its key script. A run ended by a signal ends the process by that signal.
// Runs in-process as often as wanted: every run starts from a fresh console.
int RunProgram(int argc, char** argv, const ProgramInfo& program);
