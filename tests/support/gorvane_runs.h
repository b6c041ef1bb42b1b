// Runs of the built gorvane program, headless, as a subprocess, and golden screen files under
// tests/data.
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

// Compares with tests/data/FOLDER/NAME.screen; on a mismatch writes NAME.actual beside it and
// prints the diff and the command that accepts it after a check by hand.
inline void ExpectGoldenScreen(const std::string& folder, const std::string& name,
                               const std::string& actual) {
  const std::filesystem::path golden =
      std::filesystem::path(TEST_DATA_DIR) / folder / (name + ".screen");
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

struct GameRun {
  int status = -1;     // exit status: 0 ended by itself, 1 error, 3 keys used up or time limit
  std::string screen;  // the final screen dump
  std::string tones;   // the tone log
  std::string errors;  // standard error
};

// A fresh work folder for the current test, with the score files in its "scores" folder.
inline std::filesystem::path FreshGameFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("gorvane_game_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "scores");
  return folder;
}

// Runs gorvane headless in `folder` with a key script, a start time and extra options.
inline GameRun RunGame(const std::filesystem::path& folder, const std::string& keys,
                       const std::string& start = "2000-01-01 12:00:00",
                       const std::string& more = "") {
  WriteWholeFile(folder / "keys", keys);
  const std::string command =
      std::string("'") + GORVANE_PATH + "' --headless --start '" + start + "' --keys '" +
      (folder / "keys").string() + "' --screen '" + (folder / "screen").string() + "' --tones '" +
      (folder / "tones").string() + "' --dir '" + (folder / "scores").string() + "' " + more +
      " 2>'" + (folder / "errors").string() + "'";
  std::filesystem::remove(folder / "screen");
  std::filesystem::remove(folder / "tones");
  const int raw = std::system(command.c_str());
  GameRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.screen = ReadWholeFile(folder / "screen");
  run.tones = ReadWholeFile(folder / "tones");
  run.errors = ReadWholeFile(folder / "errors");
  return run;
}
