// The command line shared by both programs: the options, their checks, usage and help texts.
#pragma once

#include <cstdio>
#include <string>

#include "console/host_support/front_end.h"
#include "program/entry.h"

struct CommandLine {
  bool headless = false;
  bool terminal = false;
  bool window = false;
  bool help = false;
  bool version = false;
  FrontEndOptions frontEnd;
  std::string start = "2000-01-01 12:00:00";
  std::string keysFile;
  std::string screenFile;
  std::string pngFile;
  std::string tonesFile;
  std::string dir;
  bool userScores = false;
  std::string recordFile;
  std::string replayFile;
  double maxSeconds = 7200;
};

// Reads the options (`--name value` or `--name=value`); false with `error` for a bad line.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

// Whether the folders and files the line names can serve before the run starts: the --dir
// folder is there and open for new files, and --screen, --png and --tones name no folder and lie
// in a folder that is there. False with a one-line `error` when not.
bool CheckNamedPaths(const CommandLine& line, std::string& error);

void PrintUsage(std::FILE* out, const ProgramInfo& program);
void PrintHelp(const ProgramInfo& program);
