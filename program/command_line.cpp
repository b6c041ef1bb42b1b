// Reads the shared command line with getopt_long, so that `--name=value` works beside
// `--name value`, and words the refusals the same way for both programs.
#include "program/command_line.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/host_support/key_card.h"
#include "program/session.h"

namespace {

// Turns argv into a CommandLine in one getopt_long scan, then checks which options may stand
// together. The scan sends each option to a text field, to one of two checking parsers or to a
// flag; a refusal puts one sentence in error and returns false. Parsing looks at no files:
// CheckNamedPaths does that as a separate step on the filled CommandLine, and the help texts are
// printed by calls of their own. The option values start at 256, above the single characters, so
// getopt_long's 'h', ':' and '?' cannot be mistaken for a long option.
enum Option : int {
  Headless = 256,
  Terminal,
  Window,
  Mute,
  Help,
  Version,
  Start,
  Keys,
  Screen,
  Png,
  Tones,
  Dir,
  MaxSeconds,
  Record,
  Replay,
  UserScores,
  Pixels,
};

// The null third field makes getopt_long return the fourth, so each row must carry its own Option
// value. The row of zeros ends the table for getopt_long. Unambiguous beginnings are accepted too:
// --rec means --record, while --t fits both --terminal and --tones and is refused.
constexpr option Options[] = {
    {"headless", no_argument, nullptr, Headless},
    {"terminal", no_argument, nullptr, Terminal},
    {"window", no_argument, nullptr, Window},
    {"mute", no_argument, nullptr, Mute},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"start", required_argument, nullptr, Start},
    {"keys", required_argument, nullptr, Keys},
    {"screen", required_argument, nullptr, Screen},
    {"png", required_argument, nullptr, Png},
    {"tones", required_argument, nullptr, Tones},
    {"dir", required_argument, nullptr, Dir},
    {"max-seconds", required_argument, nullptr, MaxSeconds},
    {"record", required_argument, nullptr, Record},
    {"replay", required_argument, nullptr, Replay},
    {"user-scores", no_argument, nullptr, UserScores},
    {"pixels", required_argument, nullptr, Pixels},
    {nullptr, 0, nullptr, 0},
};

// Spells an option for a refusal: Keys (263) gives "--keys", the character 'x' (120) gives "-x",
// and a value that is neither gives an empty text.
std::string OptionName(int value) {
  for (const option& known : Options) {
    // The closing row has no name, and building a string from a null pointer is undefined, so the
    // name is tested first.
    if (known.name != nullptr && known.val == value) return std::string("--") + known.name;
  }
  return value > 0 && value < 256 ? std::string("-") + static_cast<char>(value) : "";
}

// Options that take a text: their place in the command line.
std::string* ValueTarget(CommandLine& line, int value) {
  switch (value) {
    case Start:
      return &line.start;
    case Keys:
      return &line.keysFile;
    case Screen:
      return &line.screenFile;
    case Png:
      return &line.pngFile;
    case Tones:
      return &line.tonesFile;
    case Dir:
      return &line.dir;
    case Record:
      return &line.recordFile;
    case Replay:
      return &line.replayFile;
    // Null sends the caller on to the number, the pixel choice and the flags.
    default:
      return nullptr;
  }
}

// The match is exact and case-sensitive; a refused word leaves the earlier choice as it was.
bool TakePixels(std::string_view text, CommandLine& line, std::string& error) {
  constexpr std::pair<std::string_view, PixelChoice> Choices[] = {{"auto", PixelChoice::Auto},
                                                                  {"sixel", PixelChoice::Sixel},
                                                                  {"kitty", PixelChoice::Kitty},
                                                                  {"off", PixelChoice::Off}};
  for (const auto& [name, choice] : Choices) {
    if (text == name) {
      line.frontEnd.pixels = choice;
      return true;
    }
  }
  error = "--pixels takes auto, sixel, kitty or off";
  return false;
}

bool TakeMaxSeconds(const char* text, CommandLine& line, std::string& error) {
  char* end = nullptr;
  line.maxSeconds = std::strtod(text, &end);
  // An empty text leaves nothing to convert, and a stop before the end means trailing characters,
  // as in "5s". The negated comparison also refuses NaN, which "<= 0" would let through. The field
  // has already been written by then, so it is meaningful only after a true return.
  if (*text == '\0' || *end != '\0' || !(line.maxSeconds > 0)) {
    error = "--max-seconds needs a positive number of seconds";
    return false;
  }
  return true;
}

void TakeFlag(CommandLine& line, int value) {
  switch (value) {
    case Headless:
      line.headless = true;
      return;
    case Terminal:
      line.terminal = true;
      return;
    case Window:
      line.window = true;
      return;
    case Mute:
      line.frontEnd.mute = true;
      return;
    case Help:
    // The short -h comes back as its own character, not as a value from the table.
    case 'h':
      line.help = true;
      return;
    case Version:
      line.version = true;
      return;
    case UserScores:
      line.userScores = true;
      return;
    default:
      return;
  }
}

bool CheckCombination(const CommandLine& line, std::string& error) {
  // Empty means not given, so "--keys=" with nothing after it does not ask for --headless.
  const bool headlessOnly = !line.keysFile.empty() || !line.screenFile.empty() ||
                            !line.pngFile.empty() || !line.tonesFile.empty();
  if (headlessOnly && !line.headless) {
    error = "--keys, --screen, --png and --tones go with --headless";
    return false;
  }
  // Each flag counts as 0 or 1: --headless with --window makes 2 and is refused, while a sum of 0
  // passes and leaves the choice of front-end open.
  if (static_cast<int>(line.headless) + line.terminal + line.window > 1) {
    error = "choose one of --headless, --terminal and --window";
    return false;
  }
  return true;
}

// The score folder of --dir: there, a folder, and one the program may make files in.
bool CheckScoreFolder(const std::string& folder, std::string& error) {
  // stat follows symbolic links, so a link to a folder is accepted as one.
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    error = "--dir " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "--dir " + folder + ": not a folder";
    return false;
  }
  // Making a file in a folder takes both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "--dir " + folder + ": cannot make files there (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

// A file a headless run writes at its end: not a folder, and in a folder that is there.
bool CheckDumpFile(const char* option, const std::string& file, std::string& error) {
  struct stat info {};
  // A failed stat is no refusal here, because the file may not exist yet; the folder check below
  // still applies.
  if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = std::string(option) + " " + file + ": a folder, not a file";
    return false;
  }
  const std::size_t slash = file.find_last_of('/');
  // "out.txt" gives ".", "/out.txt" gives "/" and "shots/end.png" gives "shots". Without the
  // middle case a file in the root would give an empty folder name, which stat refuses.
  const std::string parent = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : file.substr(0, slash);
  const std::string named = std::string(option) + " " + file + ": the folder " + parent;
  if (stat(parent.c_str(), &info) != 0) {
    error = named + " cannot be used (" + std::strerror(errno) + ")";
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = named + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace

// Stops at the first refusal, with the score folder checked before the dump files; options left
// empty are skipped.
bool CheckNamedPaths(const CommandLine& line, std::string& error) {
  if (!line.dir.empty() && !CheckScoreFolder(line.dir, error)) return false;
  const std::pair<const char*, const std::string*> dumps[] = {
      {"--screen", &line.screenFile}, {"--png", &line.pngFile}, {"--tones", &line.tonesFile}};
  for (const auto& [option, file] : dumps) {
    if (!file->empty() && !CheckDumpFile(option, *file, error)) return false;
  }
  return true;
}

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  optind = 0;  // a fresh scan, also when a program runs more than once in one process
  opterr = 0;  // the refusals are ours
  for (;;) {
    // The "+" stops the scan at the first plain word instead of moving such words to the end, and
    // the ":" makes a missing value come back as ':' rather than '?'.
    const int value = getopt_long(argc, argv, "+:h", Options, nullptr);
    if (value == -1) break;
    if (value == ':') {
      // optopt holds the table value of the option: a final "--keys" leaves 263 there, which turns
      // back into its name.
      error = "option " + OptionName(optopt) + " needs a value";
      return false;
    }
    if (value == '?') {
      // An unknown short option leaves its character in optopt. An unknown long one leaves 0, and
      // a flag given a value, such as "--mute=1", leaves 259; both fall outside the range, so the
      // word just scanned is quoted as typed.
      error = "unknown argument: " + std::string(optopt > 0 && optopt < 256
                                                     ? OptionName(optopt)
                                                     : std::string_view(argv[optind - 1]));
      return false;
    }
    // A repeated option overwrites the earlier text, so the last one counts.
    if (std::string* target = ValueTarget(line, value)) {
      *target = optarg;
    } else if (value == MaxSeconds) {
      if (!TakeMaxSeconds(optarg, line, error)) return false;
    } else if (value == Pixels) {
      if (!TakePixels(optarg, line, error)) return false;
    } else {
      TakeFlag(line, value);
    }
  }
  // No plain words are taken: in "foo --mute" the scan stops at once and "foo" is refused, with
  // --mute unread.
  if (optind < argc) {
    error = "unknown argument: " + std::string(argv[optind]);
    return false;
  }
  // Checked only after the scan, since the options may come in any order.
  return CheckCombination(line, error);
}

// The name is printed with an explicit length, so it needs no closing zero; each "%.*s" takes a
// length and a pointer, in that order.
void PrintUsage(std::FILE* out, const ProgramInfo& program) {
  const int length = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::fprintf(out,
               "usage: %.*s [--terminal | --window] [--mute] [--dir DIR | --user-scores]\n"
               "               [--pixels auto|sixel|kitty|off] [--record FILE | --replay FILE]\n"
               "       %.*s --headless [--start \"YYYY-MM-DD HH:MM:SS\"] [--keys FILE|-]\n"
               "               [--screen FILE] [--png FILE] [--tones FILE] [--dir DIR]\n"
               "               [--max-seconds S] [--record FILE | --replay FILE]\n"
               "       %.*s --help | --version\n",
               length, name, length, name, length, name);
}

void PrintHelp(const ProgramInfo& program) {
  std::printf("%.*s - %.*s\n\n", static_cast<int>(program.name.size()), program.name.data(),
              static_cast<int>(program.description.size()), program.description.data());
  PrintUsage(stdout, program);
  // The three key texts are printed with nothing between them, so each must end its own last line
  // or the next runs on from it.
  std::printf(
      "\nKeys:\n%.*s%.*s%.*s"
      "\nFront-ends:\n"
      "  --window       play in a window (the default on a desktop)\n"
      "  --terminal     play in this terminal (the default without one)\n"
      "  --mute         start with the sound off\n"
      "  --pixels WHAT  how a terminal shows the graphics screen: auto (the default)\n"
      "                 asks the terminal and draws pixels where it shows them, with\n"
      "                 kitty's graphics protocol or as sixel graphics (never inside\n"
      "                 tmux or screen); sixel or kitty use that one; off draws symbols\n",
      static_cast<int>(program.keys.size()), program.keys.data(),
      static_cast<int>(FrontEndKeys.size()), FrontEndKeys.data(),
      static_cast<int>(WindowKeys.size()), WindowKeys.data());
  PrintSessionHelp(stdout, program);
  // This text is itself the format and has no arguments, so a percent sign added to it must be
  // doubled.
  std::printf(
      "\nHeadless runs, for tests and replays (no screen, a virtual clock):\n"
      "  --headless               run without a display\n"
      "  --start \"Y-M-D H:M:S\"    the virtual start time (default 2000-01-01 12:00:00;\n"
      "                           a replay starts when its recording did)\n"
      "  --keys FILE              the keys to type (- reads standard input): key names\n"
      "                           Enter Esc Space Tab Shift+Tab Backspace Up Down Left\n"
      "                           Right Home End PgUp PgDn F1..F10, single characters,\n"
      "                           \"quoted texts\", and wait:S to let S seconds pass\n"
      "  --screen FILE            write the final text screen there\n"
      "  --png FILE               write the final screen as a 640 x 350 picture\n"
      "  --tones FILE             write the tones played, one a line\n"
      "  --max-seconds S          end the run after S virtual seconds (default 7200)\n"
      "\nOptions take their value as --name value or --name=value.\n"
      "\nExit status: 0 when the game ended (or a replay matched its recording to the\n"
      "end), 1 on an error, 2 on a bad command line, 3 when a headless run reached its\n"
      "time limit or the end of its keys, 4 when a replay drifted from its recording;\n"
      "ended by a signal, 128 and its number: 129 after a hang-up, 130 after Ctrl+C,\n"
      "131 after SIGQUIT, 143 after SIGTERM.\n");
}
