// Whole programs run in-process through their entry on the headless host, in a folder of the
// test's own, and golden screen files under tests/data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program/entry.h"
#include "tests/support/test_folder.h"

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
  std::string errors;  // what the program said on standard error
};

// A fresh work folder for the current test, with the score files in its "scores" folder.
inline std::filesystem::path FreshGameFolder() {
  const std::filesystem::path folder = FreshTestFolder("game");
  std::filesystem::create_directories(folder / "scores");
  return folder;
}

// Runs `program` with a command line, as its main would, and keeps what it said on standard
// error.
inline GameRun RunProgramWith(const ProgramInfo& program, const std::vector<std::string>& words) {
  std::vector<std::string> arguments = {std::string(program.name)};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  GameRun run;
  ::testing::internal::CaptureStderr();
  run.status = RunProgram(static_cast<int>(arguments.size()), argv.data(), program);
  run.errors = ::testing::internal::GetCapturedStderr();
  return run;
}

// Splits extra options such as "--max-seconds 15" into words.
inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Runs `program` headless in `folder` with a key script, a start time and extra options; the
// score files live in folder/scores.
inline GameRun RunHeadlessGame(const ProgramInfo& program, const std::filesystem::path& folder,
                               const std::string& keys,
                               const std::string& start = "2000-01-01 12:00:00",
                               const std::string& more = "") {
  WriteWholeFile(folder / "keys", keys);
  std::filesystem::remove(folder / "screen");
  std::filesystem::remove(folder / "tones");
  std::vector<std::string> words = {"--headless",
                                    "--start",
                                    start,
                                    "--keys",
                                    (folder / "keys").string(),
                                    "--screen",
                                    (folder / "screen").string(),
                                    "--tones",
                                    (folder / "tones").string(),
                                    "--dir",
                                    (folder / "scores").string()};
  for (const std::string& word : Words(more)) words.push_back(word);
  GameRun run = RunProgramWith(program, words);
  run.screen = ReadWholeFile(folder / "screen");
  run.tones = ReadWholeFile(folder / "tones");
  return run;
}
