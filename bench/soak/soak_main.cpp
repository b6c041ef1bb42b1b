// Soak run: gorvane headless with random keys from a fixed seed, game after game in one
// process, for a number of clock ticks of virtual time; the memory in use is sampled at a
// hundredth, a tenth and the whole of the run and must stay flat. Built with the sanitizers it
// also shows any fault or leak a long run meets.
//
//   soak [--ticks N] [--seed S]      (default: a million ticks, seed 1)
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "arena/entry.h"
#include "arena/state.h"
#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/headless/screen_dump.h"
#include "console/host/run.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
// The address sanitizer's count of the bytes in use (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr double TicksPerSecond = 18.2;

// Bytes the program has allocated and not freed (the sanitizer's own count when it runs, since
// its quarantine of freed blocks makes the resident size grow regardless).
std::size_t LiveHeapBytes() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // blocks in the heap, and those mapped on their own
#endif
}

// The resident size, once the allocator has handed back what it holds free (outside the
// sanitizer, whose own allocator keeps freed blocks for a while on purpose).
std::size_t ResidentBytes() {
#ifndef SOAK_ASAN
  malloc_trim(0);
#endif
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    long size = 0;
    if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2) pages = 0;
    std::fclose(statm);
  }
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct Sample {
  double ticks = 0;
  std::size_t live = 0;
  std::size_t resident = 0;
};

// Keys a player might press anywhere in the game, each followed by a pause of up to 2 s; Esc
// and n end a game once in a long while, so start-up, the score file and the exit are soaked
// too, but one game runs long enough for growth within a game to show between two samples.
// Every game gets as many keys, so the script itself takes the same memory each time.
constexpr int KeysPerGame = 60000;
std::string RandomScript(std::mt19937& random) {
  static const char* const keys[] = {"Up",   "Down",  "Left", "Right", "Home", "End", "PgUp",
                                     "PgDn", "Space", "b",    "t",     "g",    "Tab", "Shift+Tab",
                                     "y",    "Enter", "a",    "F9",    "7",    "z"};
  std::string script;
  for (int key = 0; key < KeysPerGame; ++key) {
    const unsigned roll = random() % 40000;
    script += roll == 0 ? "Esc" : roll == 1 ? "n" : keys[roll % (sizeof keys / sizeof *keys)];
    script += " wait:" + std::to_string(static_cast<double>(random() % 2000) / 1000) + " ";
  }
  return script;
}

// The headless host that samples the memory as the virtual clock passes the marks, and that
// answers yes when the game asks whether to compete again (a random key would end it).
struct SoakHost : HeadlessHost {
  SoakHost(HeadlessOptions options, double ticksBefore, std::vector<Sample>& samples,
           std::vector<double>& marks)
      : HeadlessHost(std::move(options)), before(ticksBefore), samples(samples), marks(marks) {}
  void WaitUntil(double deadline_s, WaitReason reason) override {
    HeadlessHost::WaitUntil(deadline_s, reason);
    const double ticks = Ticks();
    while (!marks.empty() && ticks >= marks.front()) {
      samples.push_back({ticks, LiveHeapBytes(), ResidentBytes()});
      marks.erase(marks.begin());
    }
    if (marks.empty())
      EndRun(ExitStatus::HeadlessLimit, "");  // the last mark is the end of the soak
  }
  void Present(const ConsoleModel& model) override {
    HeadlessHost::Present(model);
    const bool asking = RowText(model, 25).rfind("Do you want to compete again", 0) == 0;
    answer = asking && !asked;
    asked = asking;
  }
  void PumpInput(KeyQueue& keys) override {
    if (answer && keys.keys.empty()) {
      keys.Push("y");
      answer = false;
    }
    HeadlessHost::PumpInput(keys);
  }
  bool asked = false;
  bool answer = false;
  double Ticks() const {
    return before + static_cast<double>(time.elapsed_us) / 1e6 * TicksPerSecond;
  }
  double before;
  std::vector<Sample>& samples;
  std::vector<double>& marks;
};

}  // namespace

int main(int argc, char** argv) {
  double ticks = 1e6;
  unsigned seed = 1;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--ticks") == 0) ticks = std::atof(argv[k + 1]);
    if (std::strcmp(argv[k], "--seed") == 0) seed = static_cast<unsigned>(std::atol(argv[k + 1]));
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("soak_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  SetProgramName("gorvane");

  std::mt19937 random(seed);
  std::vector<double> marks = {ticks / 100, ticks / 10, ticks};
  std::vector<Sample> samples;
  double done = 0;
  int games = 0;
  int scored = 0;                  // games with at least one round played to its score
  std::vector<int> endings(4, 0);  // by exit status 0-3
  while (done < ticks) {
    HeadlessOptions options;
    options.maxSeconds = 1e6;
    std::string error;
    if (!ParseKeyScript(RandomScript(random), options.keys, error)) {
      std::fprintf(stderr, "soak: a bad random script: %s\n", error.c_str());
      return 2;
    }
    SoakHost host(std::move(options), done, samples, marks);
    const ProgramEnd end = RunConsoleProgram(host, gorvane::RunGorvane, folder.string());
    const int status = static_cast<int>(end.exitStatus);
    if (end.exitStatus == ExitStatus::Error || status < 0 || status > 3) {
      std::fprintf(stderr, "soak: game %d ended with status %d: %s\n", games, status,
                   end.message.c_str());
      return 1;
    }
    ++endings[status];
    ++games;
    scored += gorvane::state.bestScore > 0 ? 1 : 0;
    done = host.Ticks();
  }
  std::filesystem::remove_all(folder);

  std::printf(
      "%d games (%d ended by the player, %d by the end of their keys or of the soak; "
      "%d with a round scored), %.0f clock ticks\n",
      games, endings[0], endings[3], scored, done);
  std::printf("%12s %14s %14s\n", "ticks", "live heap", "resident");
  for (const Sample& sample : samples) {
    std::printf("%12.0f %12zu B %12zu B\n", sample.ticks, sample.live, sample.resident);
  }
  if (samples.size() != 3) return 1;
  // Flat: the heap in use at the end is within 1 MiB (or a tenth) of what it was early on.
  const std::size_t early = samples.front().live;
  const std::size_t allowed = std::max<std::size_t>(1 << 20, early / 10);
  for (const Sample& sample : samples) {
    if (sample.live > early + allowed) {
      std::printf("soak: the heap grew from %zu to %zu bytes\n", early, sample.live);
      return 1;
    }
  }
  std::printf("soak: memory flat\n");
  return 0;
}
