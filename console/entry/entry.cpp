// Parses the command line, builds the chosen host and runs the game on it.
#include "console/entry/entry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/entry/front_end.h"
#include "console/headless/headless_host.h"
#include "console/terminal/terminal_host.h"

#ifndef PROJECT_VERSION
// Turns the command line into one run of a game. The arguments are first parsed into a
// CommandLine, whose contents then decide between printing a text, a headless run and a terminal
// run. Both kinds of run call the game between StartConsole and StopConsole, on a host owned by
// the function that makes the call. The helpers report failure through a bool and an error text,
// which RunHeadless and RunProgram turn into a message and an exit status.
#define PROJECT_VERSION "0.0.0"
#endif

namespace {

// The defaults are what an option leaves when it is absent. An empty file name or folder counts as
// not given, even when the user typed an empty value.
struct CommandLine {
  bool headless = false;
  // Only counted in the check for conflicting front-ends: RunProgram falls through to the terminal
  // whether or not this is set.
  bool terminal = false;
  bool window = false;
  bool help = false;
  bool version = false;
  FrontEndOptions frontEnd;
  // Stays text until MakeHeadlessOptions parses it, so a malformed time is reported there and not
  // while the arguments are read.
  std::string start = "2000-01-01 12:00:00";
  std::string keysFile;
  std::string screenFile;
  std::string pngFile;
  std::string tonesFile;
  std::string dir;
  double maxSeconds = 7200;
};

// Takes the stream because help goes to standard output and a refused command line to standard
// error. The name is printed by explicit length, so it need not end in a zero byte.
void PrintUsage(std::FILE* out, const ProgramInfo& info) {
  std::fprintf(out,
               "usage: %.*s [--terminal | --window] [--mute]\n"
               "       %.*s --headless [--start \"YYYY-MM-DD HH:MM:SS\"] [--keys FILE|-]\n"
               "               [--screen FILE] [--png FILE] [--tones FILE] [--dir DIR]\n"
               "               [--max-seconds S]\n"
               "       %.*s --help | --version\n",
               static_cast<int>(info.name.size()), info.name.data(),
               static_cast<int>(info.name.size()), info.name.data(),
               static_cast<int>(info.name.size()), info.name.data());
}

void PrintHelp(const ProgramInfo& info) {
  std::printf("%.*s - %.*s\n\n", static_cast<int>(info.name.size()), info.name.data(),
              static_cast<int>(info.description.size()), info.description.data());
  PrintUsage(stdout, info);
  // The game's own key lines are inserted right before the F9 line, so a non-empty info.keys must
  // end with a line break.
  std::printf(
      "\nKeys:\n%.*s"
      "  F9             sound off / on\n"
      "  Ctrl+C         quit at once\n"
      "\nFront-ends:\n"
      "  --terminal     play in this terminal (the default)\n"
      "  --window       play in a window (not part of this build yet)\n"
      "  --mute         start with the sound off\n"
      "\nHeadless runs, for tests and replays (no screen, a virtual clock):\n"
      "  --headless               run without a display\n"
      "  --start \"Y-M-D H:M:S\"    the virtual start time (default 2000-01-01 12:00:00)\n"
      "  --keys FILE              the keys to type (- reads standard input): key names\n"
      "                           Enter Esc Space Tab Shift+Tab Backspace Up Down Left\n"
      "                           Right Home End PgUp PgDn F1..F10, single characters,\n"
      "                           \"quoted texts\", and wait:S to let S seconds pass\n"
      "  --screen FILE            write the final text screen there\n"
      "  --png FILE               write the final screen as a 640 x 350 picture\n"
      "  --tones FILE             write the tones played, one a line\n"
      "  --dir DIR                where the score files live (default: here)\n"
      "  --max-seconds S          end the run after S virtual seconds (default 7200)\n"
      "\nExit status: 0 when the game ended, 1 on an error, 2 on a bad command line,\n"
      "3 when a headless run reached its time limit or the end of its keys.\n",
      static_cast<int>(info.keys.size()), info.keys.data());
}

// Options that take a value: their target in the command line.
std::string* ValueTarget(CommandLine& line, std::string_view option) {
  if (option == "--start") return &line.start;
  if (option == "--keys") return &line.keysFile;
  if (option == "--screen") return &line.screenFile;
  if (option == "--png") return &line.pngFile;
  if (option == "--tones") return &line.tonesFile;
  if (option == "--dir") return &line.dir;
  // Null covers flags, unknown arguments and --max-seconds alike; ParseCommandLine tells them
  // apart.
  return nullptr;
}

// An option with a value takes the next argument whatever it looks like: "--keys --headless" names
// a file "--headless" and sets no flag. A repeated option overwrites the earlier value.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string maxSeconds;
    std::string* target = ValueTarget(line, arg);
    // The one numeric option collects its text in a local first and is converted below.
    if (arg == "--max-seconds") target = &maxSeconds;
    if (target != nullptr) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      *target = argv[++i];
      if (arg == "--max-seconds") {
        char* end = nullptr;
        line.maxSeconds = std::strtod(maxSeconds.c_str(), &end);
        // "10s" is refused because strtod stops at the "s", short of the end. The negated
        // comparison also refuses NaN, which "<= 0" would let through.
        if (maxSeconds.empty() || *end != '\0' || !(line.maxSeconds > 0)) {
          error = "--max-seconds needs a positive number of seconds";
          return false;
        }
      }
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--terminal") {
      line.terminal = true;
    } else if (arg == "--window") {
      line.window = true;
    } else if (arg == "--mute") {
      line.frontEnd.mute = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else {
      error = "unknown argument: " + std::string(arg);
      return false;
    }
  }
  // Checked after the loop, so --keys may come before --headless.
  const bool headlessOnly = !line.keysFile.empty() || !line.screenFile.empty() ||
                            !line.pngFile.empty() || !line.tonesFile.empty();
  if (headlessOnly && !line.headless) {
    error = "--keys, --screen, --png and --tones go with --headless";
    return false;
  }
  // Each flag counts as 0 or 1: --headless with --window gives 2 and is refused, while no flag at
  // all gives 0 and passes.
  if (static_cast<int>(line.headless) + line.terminal + line.window > 1) {
    error = "choose one of --headless, --terminal and --window";
    return false;
  }
  return true;
}

bool ReadKeyScript(const std::string& file, std::string& script, std::string& error) {
  // Reads until standard input ends, so the whole script is there before the game starts.
  if (file == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the key script " + file;
    return false;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of `text` here, but its string is still empty and the read
  // counts as a success.
  text << in.rdbuf();
  script = text.str();
  return true;
}

// On failure `options` may be partly filled, so the caller must not use it.
bool MakeHeadlessOptions(const CommandLine& line, HeadlessOptions& options, std::string& error) {
  if (!ParseStartTime(line.start, options.start)) {
    error = "--start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + line.start + "\"";
    return false;
  }
  if (!line.keysFile.empty()) {
    std::string script;
    if (!ReadKeyScript(line.keysFile, script, error)) return false;
    if (!ParseKeyScript(script, options.keys, error)) {
      // The parser's message does not pass through unchanged: the script's name goes in front.
      // ReadKeyScript's error already names the file.
      error = "key script " + line.keysFile + ": " + error;
      return false;
    }
  }
  options.screenFile = line.screenFile;
  options.pngFile = line.pngFile;
  options.tonesFile = line.tonesFile;
  options.maxSeconds = line.maxSeconds;
  return true;
}

// Returns the exit status for a bad command line, so callers can return its result directly.
int Refuse(const ProgramInfo& info, const std::string& error) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(),
               error.c_str());
  PrintUsage(stderr, info);
  return 2;
}

int RunHeadless(const CommandLine& line, const ProgramInfo& info, void (*game)()) {
  HeadlessOptions options;
  std::string error;
  if (!MakeHeadlessOptions(line, options, error)) return Refuse(info, error);
  HeadlessHost host(std::move(options));
  StartConsole(host);
  // Must follow StartConsole, which resets the whole model.
  SetFileFolder(line.dir);
  game();
  StopConsole();
  // Written after StopConsole has presented what was left to show. A failed dump makes the status
  // 1 although the game itself ended normally.
  if (!host.WriteDumps(error)) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(),
                 error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, void (*game)()) {
  // Set before anything can fail, since fatal-stop messages begin with this name.
  SetProgramName(info.name);
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, line, error)) return Refuse(info, error);
  // Parse errors come first: "--help --bogus" is refused, not answered with the help.
  if (line.help) {
    PrintHelp(info);
    return 0;
  }
  if (line.version) {
    std::printf("%.*s %s\n", static_cast<int>(info.name.size()), info.name.data(), PROJECT_VERSION);
    return 0;
  }
  // Tested after help and version, so "--help --dir x" still prints the help.
  if (!line.dir.empty() && line.headless == false) {
    return Refuse(info, "--dir goes with --headless");
  }
  if (line.headless) return RunHeadless(line, info, game);
  if (line.window) {
    std::fprintf(stderr, "%.*s: the window front-end is not part of this build; use --terminal\n",
                 static_cast<int>(info.name.size()), info.name.data());
    return 2;
  }
  std::unique_ptr<Host> host = MakeTerminalHost(line.frontEnd, error);
  if (host == nullptr) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(),
                 error.c_str());
    return 1;
  }
  // `host` stays owned here until the return, so it outlives StopConsole.
  StartConsole(*host);
  game();
  StopConsole();
  return 0;
}
