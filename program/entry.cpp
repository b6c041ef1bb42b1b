// Parses the command line, builds the chosen host, runs the game on it and turns the way the
// run ended into the exit status. The only code that knows every host.
#include "program/entry.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/host/run.h"
#include "program/command_line.h"
#include "program/host_modules.h"
#include "program/session.h"

#ifndef PROJECT_VERSION
#define PROJECT_VERSION "0.0.0"
#endif

namespace {

void Say(const ProgramInfo& program, const std::string& text) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(),
               text.c_str());
}

// The key script and the dumps of a headless run; the start time is the caller's.
bool MakeHeadlessOptions(const CommandLine& line, HeadlessOptions& options, std::string& error) {
  if (line.keysFile == "-") {
    // Read as the run needs its keys, so an endless stream is typed as it comes.
    if (!CanStreamKeyScript(STDIN_FILENO, error)) return false;
    options.keysStream = STDIN_FILENO;
  } else if (!line.keysFile.empty()) {
    // A pipe, /dev/null or a terminal is read as standard input is; a file is read whole.
    if (!OpenKeyScript(line.keysFile, options.keys, options.keysStream, error)) return false;
    options.keysName = line.keysFile;
    options.closeKeysStream = options.keysStream >= 0;
  }
  options.screenFile = line.screenFile;
  options.pngFile = line.pngFile;
  options.tonesFile = line.tonesFile;
  options.maxSeconds = line.maxSeconds;
  return true;
}

ExitStatus Refuse(const ProgramInfo& program, const std::string& error) {
  Say(program, error);
  PrintUsage(stderr, program);
  return ExitStatus::Usage;
}

// A file the options name that cannot serve (a key script, a recording): the line says why,
// and the usage would say nothing to the point.
ExitStatus RefuseFile(const ProgramInfo& program, const std::string& error) {
  Say(program, error);
  return ExitStatus::Usage;
}

// Says how the run ended; a run ended by a signal ends the process by it, as the shell expects.
ExitStatus Finish(const ProgramEnd& end) {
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

ExitStatus RunHeadless(const CommandLine& line, const ProgramInfo& program, Session& session) {
  HeadlessOptions options;
  std::string error;
  if (!ParseStartTime(line.start, options.start)) {
    return Refuse(program, "--start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + line.start + "\"");
  }
  if (!MakeHeadlessOptions(line, options, error)) return RefuseFile(program, error);
  HeadlessHost host(std::move(options));
  const ExitStatus status = Finish(RunSession(session, host, program));
  // The dumps show how the run ended, whichever way it did.
  if (std::vector<std::string> errors; !host.WriteDumps(Model(), errors)) {
    for (const std::string& line : errors) Say(program, line);
    return status == ExitStatus::Ok ? ExitStatus::Error : status;
  }
  return status;
}

// A front-end left out of the build (WITH_TERMINAL or WITH_WINDOW off) has no module file.
constexpr bool TerminalBuilt = sizeof(TERMINAL_MODULE_FILE) > 1;
constexpr bool WindowBuilt = sizeof(WINDOW_MODULE_FILE) > 1;

ExitStatus NotBuilt(const ProgramInfo& program, const char* frontEnd) {
  Say(program, std::string("the ") + frontEnd +
                   " front-end is not built into this copy of the program; --headless runs "
                   "without one");
  return ExitStatus::Error;
}

ExitStatus RunInTerminal(const CommandLine& line, const ProgramInfo& program, Session& session) {
  if (!TerminalBuilt) return NotBuilt(program, "terminal");
  std::string error;
  FrontEndOptions options = line.frontEnd;
  options.title = program.name;
  options.keys = program.keys;
  options.padKeys = program.padKeys;
  std::unique_ptr<Host> host =
      OpenModuleHost(TERMINAL_MODULE_FILE, TERMINAL_MODULE_PATH, options, error);
  if (host == nullptr) {
    Say(program, error);
    return ExitStatus::Error;
  }
  const ProgramEnd end = RunSession(session, *host, program);
  host.reset();
  return Finish(end);
}

// Whether the environment names a desktop to open a window on. The program asks before it
// loads the window module, so that a terminal-only run maps none of the window's libraries.
bool DesktopDisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The window when it was asked for, or by default when a desktop is named; when it cannot be
// opened, the terminal after a note saying why.
ExitStatus RunInWindowOrTerminal(const CommandLine& line, const ProgramInfo& program,
                                 Session& session) {
  if (line.window && !WindowBuilt) return NotBuilt(program, "window");
  if (WindowBuilt && (line.window || (!line.terminal && DesktopDisplayNamed()))) {
    std::string error;
    FrontEndOptions options = line.frontEnd;
    options.title = program.name;
    options.keys = program.keys;
    options.padKeys = program.padKeys;
    std::unique_ptr<Host> host =
        OpenModuleHost(WINDOW_MODULE_FILE, WINDOW_MODULE_PATH, options, error);
    if (host != nullptr) {
      const ProgramEnd end = RunSession(session, *host, program);
      host.reset();
      return Finish(end);
    }
    if (!TerminalBuilt) {
      Say(program, "cannot open a window: " + error);
      return ExitStatus::Error;
    }
    Say(program, "cannot open a window: " + error + "; playing in the terminal instead");
  }
  return RunInTerminal(line, program, session);
}

ExitStatus RunChosenProgram(int argc, char** argv, const ProgramInfo& program) {
  SetProgramName(program.name);
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, line, error)) return Refuse(program, error);
  if (line.help) {
    PrintHelp(program);
    return ExitStatus::Ok;
  }
  if (line.version) {
    std::printf("%.*s %s\n", static_cast<int>(program.name.size()), program.name.data(),
                PROJECT_VERSION);
    return ExitStatus::Ok;
  }
  if (!CheckNamedPaths(line, error)) return RefuseFile(program, error);
  Session session;  // the score folder, a recording or a replay: program/session.h
  if (const ExitStatus status = PrepareSession(line, program, session, error);
      status != ExitStatus::Ok) {
    if (status == ExitStatus::Usage) return RefuseFile(program, error);
    Say(program, error);
    return status;
  }
  if (line.headless) return RunHeadless(line, program, session);
  return RunInWindowOrTerminal(line, program, session);
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& program) {
  return static_cast<int>(RunChosenProgram(argc, argv, program));
}
