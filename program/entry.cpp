// Parses the command line, builds the chosen host, runs the game on it and turns the way the
// run ended into the exit status. The only code that knows every host.
#include "program/entry.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/run.h"
#include "console/terminal/terminal_host.h"
#include "program/command_line.h"

#ifndef PROJECT_VERSION
#define PROJECT_VERSION "0.0.0"
#endif

namespace {

void Say(const ProgramInfo& program, const std::string& text) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(),
               text.c_str());
}

bool MakeHeadlessOptions(const CommandLine& line, HeadlessOptions& options, std::string& error) {
  if (!ParseStartTime(line.start, options.start)) {
    error = "--start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + line.start + "\"";
    return false;
  }
  if (line.keysFile == "-") {
    // Read as the run needs its keys, so an endless stream is typed as it comes.
    if (!CanStreamKeyScript(STDIN_FILENO, error)) return false;
    options.keysStream = STDIN_FILENO;
  } else if (!line.keysFile.empty() && !LoadKeyScriptFile(line.keysFile, options.keys, error)) {
    return false;
  }
  options.screenFile = line.screenFile;
  options.pngFile = line.pngFile;
  options.tonesFile = line.tonesFile;
  options.maxSeconds = line.maxSeconds;
  return true;
}

int Refuse(const ProgramInfo& program, const std::string& error) {
  Say(program, error);
  PrintUsage(stderr, program);
  return 2;
}

// Says how the run ended; a run ended by a signal ends the process by it, as the shell expects.
int Finish(const ProgramEnd& end) {
  for (const std::string& note : end.notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  std::fflush(stderr);
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, end.signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(end.signal);
  }
  return end.exitStatus;
}

int RunHeadless(const CommandLine& line, const ProgramInfo& program) {
  HeadlessOptions options;
  std::string error;
  if (!MakeHeadlessOptions(line, options, error)) return Refuse(program, error);
  HeadlessHost host(std::move(options));
  const int status = Finish(RunConsoleProgram(host, program.game, line.dir));
  // The dumps show how the run ended, whichever way it did.
  if (std::vector<std::string> errors; !host.WriteDumps(Model(), errors)) {
    for (const std::string& line : errors) Say(program, line);
    return status == 0 ? 1 : status;
  }
  return status;
}

int RunInTerminal(const CommandLine& line, const ProgramInfo& program) {
  std::string error;
  std::unique_ptr<Host> host = MakeTerminalHost(line.frontEnd, error);
  if (host == nullptr) {
    Say(program, error);
    return 1;
  }
  const ProgramEnd end = RunConsoleProgram(*host, program.game);
  host.reset();
  return Finish(end);
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& program) {
  SetProgramName(program.name);
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, line, error)) return Refuse(program, error);
  if (line.help) {
    PrintHelp(program);
    return 0;
  }
  if (line.version) {
    std::printf("%.*s %s\n", static_cast<int>(program.name.size()), program.name.data(),
                PROJECT_VERSION);
    return 0;
  }
  if (!line.dir.empty() && !line.headless) return Refuse(program, "--dir goes with --headless");
  if (line.headless) return RunHeadless(line, program);
  if (line.window) {
    Say(program, "the window front-end is not part of this build yet; play with --terminal");
    return 1;
  }
  return RunInTerminal(line, program);
}
