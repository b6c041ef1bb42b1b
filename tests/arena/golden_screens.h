// Golden screens of the arena tests under tests/data/arena, and whole runs of the program.
#pragma once

#include <string>

#include "program/gorvane.h"
#include "tests/support/program_runs.h"

namespace gorvane {

inline void ExpectArenaGolden(const std::string& name, const std::string& actual) {
  ExpectGoldenScreen("arena", name, actual);
}

struct ProgramRun : GameRun {
  bool topScoreWritten = false;  // GORVANE.TOP exists in the score folder afterwards
};

// Runs gorvane headless, in-process, in a fresh folder with a key script and extra options.
inline ProgramRun RunGorvaneProgram(const std::string& keys, const std::string& more = "") {
  const std::filesystem::path folder = FreshGameFolder();
  ProgramRun run;
  static_cast<GameRun&>(run) =
      RunHeadlessGame(GorvaneProgram, folder, keys, "2000-01-01 12:00:00", more);
  run.topScoreWritten = std::filesystem::exists(folder / "scores" / "GORVANE.TOP");
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace gorvane
