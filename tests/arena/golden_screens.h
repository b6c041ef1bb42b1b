// Golden screens of the arena tests under tests/data/arena, and runs of the built program.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Compares with tests/data/arena/NAME.screen; on a mismatch writes NAME.actual beside it and
// prints the diff and the command that accepts it after a check by hand.
inline void ExpectArenaGolden(const std::string& name, const std::string& actual) {
  const std::filesystem::path golden =
      std::filesystem::path(TEST_DATA_DIR) / "arena" / (name + ".screen");
  std::filesystem::path actualPath = golden;
  actualPath.replace_extension(".actual");
  if (std::filesystem::exists(golden) && ReadWholeFile(golden) == actual) {
    std::filesystem::remove(actualPath);
    return;
  }
  WriteWholeFile(actualPath, actual);
  const std::string diff = "diff -u '" + golden.string() + "' '" + actualPath.string() + "'";
  std::cout << "---- " << name << ": the screen differs from its golden file\n" << std::flush;
  [[maybe_unused]] const int shown = std::system(diff.c_str());
  ADD_FAILURE() << "screen " << name << " differs from " << golden
                << "\nCheck it by hand against the rules; to accept it:\n  cp '"
                << actualPath.string() << "' '" << golden.string() << "'";
}

struct ProgramRun {
  int status = -1;
  std::string screen;
  std::string tones;
  std::string errors;
  bool topScoreWritten = false;  // GORVANE.TOP exists in the score folder afterwards
};

// Runs gorvane headless in a fresh folder with a key script and extra options.
inline ProgramRun RunGorvaneProgram(const std::string& keys, const std::string& more = "") {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("gorvane_arena_" + std::to_string(::getpid()) + "_" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "scores");
  WriteWholeFile(folder / "keys", keys);
  const std::string command =
      std::string("'") + GORVANE_PATH + "' --headless --start '2000-01-01 12:00:00' --keys '" +
      (folder / "keys").string() + "' --screen '" + (folder / "screen").string() + "' --tones '" +
      (folder / "tones").string() + "' --dir '" + (folder / "scores").string() + "' " + more +
      " 2>'" + (folder / "errors").string() + "'";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.screen = ReadWholeFile(folder / "screen");
  run.tones = ReadWholeFile(folder / "tones");
  run.errors = ReadWholeFile(folder / "errors");
  run.topScoreWritten = std::filesystem::exists(folder / "scores" / "GORVANE.TOP");
  std::filesystem::remove_all(folder);
  return run;
}
