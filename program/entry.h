// The shared entry of both programs: command-line options, the choice of front-end, running the
// game on it and turning the way it ended into the exit status.
#pragma once

#include <span>
#include <string_view>

#include "console/host_support/front_end.h"

struct ProgramInfo {
  // The score file and the gamepad come last and may be left out, for programs that keep no
  // score or take no gamepad.
  ProgramInfo(std::string_view name, std::string_view description, std::string_view keys,
              void (*game)(), std::string_view scoreFile = {}, std::span<const PadKey> padKeys = {})
      : name(name),
        description(description),
        keys(keys),
        game(game),
        scoreFile(scoreFile),
        padKeys(padKeys) {}

  std::string_view name;            // "gorvane"
  std::string_view description;     // one line: what the game is
  std::string_view keys;            // the keys, one per line, for --help
  void (*game)() = nullptr;         // the game from start-up to exit
  std::string_view scoreFile;       // "GORVANE.TOP": kept in a recording, named by --help
  std::span<const PadKey> padKeys;  // what a gamepad's controls type in a window; empty: none
};

// Runs the game on the front-end the options choose and returns the exit status (ExitStatus in
// console/host/run.h: 0 when the game ended by itself, 1 on an error, 2 on a bad command line,
// 3 when a headless run hit its time limit or used up its key script, 4 when a replay drifted
// from its recording). A run ended by a signal ends the process by that signal (128 + n).
// Runs in-process as often as wanted: every run starts from a fresh console.
int RunProgram(int argc, char** argv, const ProgramInfo& program);
