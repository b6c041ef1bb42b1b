// Runs a program on a pseudo-terminal of 80 x 25 and drives it from a script on standard input,
// for the terminal measuring scripts: every burst of output is logged with its time, so frames
// can be counted and timed; keys are typed when the screen shows a text or after a pause; and the
// program's memory, CPU time and wake-ups are read from /proc at chosen moments.
//
// Usage: pty_run [-t TERM] [-r FILE] [-s COLUMNSxROWS[/CELL_WIDTHxCELL_HEIGHT]] -- PROGRAM
//        [ARG...] <SCRIPT
// -r FILE writes every byte of the program's output to FILE, from the start, so that the frames
// can be decoded afterwards (bench/frame_ideal).
// -s: another size than 80 x 25, and the cells' pixels, which the terminal then reports.
// Script lines (one command each):
//   text TEXT      wait (60 s at most) until the output since the last key shows TEXT; blanks and
//                  escape sequences are left out on both sides, since the terminal may skip blanks
//   limit S        the waits of text and first last S seconds at most from now on
//   send KEYS      type KEYS (\r, \e and \xHH are understood)
//   sleep S        let S seconds pass, reading output
//   log on|off     frames are written to standard output while on:
//                  "frame SECONDS BYTES OFFSET CPU_NS": the seconds since local midnight (the
//                  clock the program's ticks follow), where the frame starts in the output
//                  (bytes since the start) and the CPU time of all the program's threads so far,
//                  read when the frame has ended
//   mark NAME      print "mark NAME SECONDS" on the frames' clock, to tell phases of a log apart
//   first [TEXT]   print "first_screen_ms M": from the start to the first output (with TEXT in it)
//   stats NAME     print "stats NAME rss_kb hwm_kb cpu_ns switches libraries" (all threads
//                  together; libraries: the shared objects mapped, each file once)
//   wait S         let the program end by itself, S seconds at most, and print its exit ("exit
//                  N"; "exit running" when it did not end, and it is stopped)
//   end            stop the program (SIGTERM, then SIGKILL) and print its exit
// A burst is output that arrives with less than 2 ms between its pieces.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double BurstGap_s = 0.002;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double LocalSecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

// The visible characters of terminal output: escape sequences and blanks dropped.
class TextFilter {
 public:
  void Feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) Take(static_cast<unsigned char>(data[i]));
  }
  std::string text;

 private:
  void Take(unsigned char byte) {
    switch (state_) {
      case 0:
        if (byte == 0x1b) {
          state_ = 1;
        } else if (byte > ' ' && byte != 0x7f) {
          text.push_back(static_cast<char>(byte));
        }
        return;
      case 1:  // after ESC
        state_ = byte == '[' ? 2 : (byte == ']' ? 3 : ((byte >= '(' && byte <= '/') ? 4 : 0));
        return;
      case 2:  // CSI: up to its final byte
        if (byte >= 0x40 && byte <= 0x7e) state_ = 0;
        return;
      case 3:  // OSC: up to BEL or ESC
        if (byte == 7 || byte == 0x1b) state_ = 0;
        return;
      default:  // a character set designation: one more byte
        state_ = 0;
        return;
    }
  }
  int state_ = 0;
};

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 'r') {
      out.push_back('\r');
    } else if (next == 'e') {
      out.push_back('\x1b');
    } else if (next == 'x' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(next);
    }
  }
  return out;
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

struct Stats {
  long rss_kb = 0;
  long hwm_kb = 0;
  long long cpu_ns = 0;
  long long switches = 0;
  std::size_t libraries = 0;
};

// The shared objects in a process's maps: each file named once, however many of its parts are
// mapped.
std::size_t CountLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string address, permissions, offset, device, inode, file;
    fields >> address >> permissions >> offset >> device >> inode >> file;
    if (file.find(".so") != std::string::npos) files.insert(file);
  }
  return files.size();
}

Stats ReadStats(pid_t pid) {
  Stats stats;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) stats.rss_kb = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) stats.hwm_kb = std::atol(line.c_str() + 6);
  }
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return stats;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    long long ran_ns = 0;
    schedstat >> ran_ns;
    stats.cpu_ns += ran_ns;
    std::ifstream taskStatus(task + "/status");
    for (std::string line; std::getline(taskStatus, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        stats.switches += std::atoll(line.c_str() + line.find(':') + 1);
      }
    }
  }
  closedir(folder);
  stats.libraries = CountLibraries(pid);
  return stats;
}

class Session {
 public:
  Session(pid_t pid, int master) : pid_(pid), master_(master) {}

  // Reads what comes until `until_s` (monotonic) or, when `stop` is given, until it holds.
  template <typename Stop>
  bool ReadUntil(double until_s, Stop stop) {
    for (;;) {
      if (stop()) return true;
      const double now_s = Now();
      double timeout_s = until_s - now_s;
      if (burstBytes_ > 0) timeout_s = std::min(timeout_s, burstLast_s_ + BurstGap_s - now_s);
      if (timeout_s <= 0 && burstBytes_ > 0 && now_s >= burstLast_s_ + BurstGap_s) EndBurst();
      if (now_s >= until_s) return stop();
      pollfd watched{master_, POLLIN, 0};
      const int ready = poll(&watched, 1, std::max(0, static_cast<int>(timeout_s * 1000) + 1));
      if (ready <= 0) continue;
      char buffer[65536];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) {
        if (burstBytes_ > 0) EndBurst();
        return stop();  // the program ended
      }
      Take(buffer, static_cast<std::size_t>(got));
    }
  }

  void Take(const char* data, std::size_t size) {
    const double now_s = Now();
    if (burstBytes_ > 0 && now_s - burstLast_s_ >= BurstGap_s) EndBurst();
    if (burstBytes_ == 0) {
      burstStart_wall_ = LocalSecondsSinceMidnight();
      burstOffset_ = streamBytes_;
    }
    if (firstBurst_s_ < 0) firstBurst_s_ = now_s;
    if (raw_ != nullptr) std::fwrite(data, 1, size, raw_);
    streamBytes_ += size;
    burstBytes_ += size;
    burstLast_s_ = now_s;
    filter_.Feed(data, size);
  }

  void EndBurst() {
    if (logging_) {
      std::printf("frame %.6f %zu %zu %lld\n", burstStart_wall_, burstBytes_, burstOffset_,
                  ReadStats(pid_).cpu_ns);
    }
    burstBytes_ = 0;
  }

  bool Shows(const std::string& text) {
    return filter_.text.find(text, sinceKey_) != std::string::npos;
  }
  void KeySent() { sinceKey_ = filter_.text.size(); }

  pid_t pid_;
  int master_;
  TextFilter filter_;
  std::size_t sinceKey_ = 0;
  std::size_t burstBytes_ = 0;
  std::size_t burstOffset_ = 0;
  std::size_t streamBytes_ = 0;
  std::FILE* raw_ = nullptr;
  double burstLast_s_ = 0;
  double burstStart_wall_ = 0;
  double firstBurst_s_ = -1;
  bool logging_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string term = "tmux-256color";
  const char* rawPath = nullptr;
  int first = 1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  while (first + 1 < argc && argv[first][0] == '-' && argv[first][1] != '-') {
    if (std::strcmp(argv[first], "-t") == 0) {
      term = argv[first + 1];
    } else if (std::strcmp(argv[first], "-r") == 0) {
      rawPath = argv[first + 1];
    } else if (std::strcmp(argv[first], "-s") == 0) {
      unsigned columns = 0, rows = 0, cellWidth = 0, cellHeight = 0;
      const int read =
          std::sscanf(argv[first + 1], "%ux%u/%ux%u", &columns, &rows, &cellWidth, &cellHeight);
      if (read != 2 && read != 4) break;
      size.ws_col = static_cast<unsigned short>(columns);
      size.ws_row = static_cast<unsigned short>(rows);
      size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
      size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
    } else {
      break;
    }
    first += 2;
  }
  if (first < argc && std::strcmp(argv[first], "--") == 0) ++first;
  if (first >= argc) {
    std::fprintf(stderr,
                 "usage: pty_run [-t TERM] [-r FILE] [-s COLUMNSxROWS[/WxH]] -- PROGRAM [ARG...] "
                 "<SCRIPT\n");
    return 2;
  }
  std::FILE* raw = nullptr;
  if (rawPath != nullptr && (raw = std::fopen(rawPath, "wb")) == nullptr) {
    std::fprintf(stderr, "pty_run: cannot write %s: %s\n", rawPath, std::strerror(errno));
    return 2;
  }
  std::vector<std::string> script;
  for (std::string line; std::getline(std::cin, line);) script.push_back(line);

  int master = -1;
  const double start_s = Now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("TERM", term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    execvp(argv[first], argv + first);
    std::_Exit(127);
  }
  Session session(pid, master);
  session.raw_ = raw;
  int status = 0;
  double limit_s = 60;
  for (const std::string& line : script) {
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    if (command == "text") {
      const std::string wanted = WithoutBlanks(argument);
      if (!session.ReadUntil(Now() + limit_s, [&] { return session.Shows(wanted); })) {
        std::fprintf(stderr, "pty_run: the screen never showed: %s\n", argument.c_str());
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
      }
    } else if (command == "send") {
      const std::string keys = Unescape(argument);
      session.KeySent();
      if (write(master, keys.data(), keys.size()) < 0) std::perror("write");
    } else if (command == "sleep") {
      session.ReadUntil(Now() + std::atof(argument.c_str()), [] { return false; });
    } else if (command == "log") {
      session.logging_ = argument == "on";
    } else if (command == "mark") {
      std::printf("mark %s %.6f\n", argument.c_str(), LocalSecondsSinceMidnight());
    } else if (command == "first") {
      const std::string wanted = WithoutBlanks(argument);
      session.ReadUntil(Now() + limit_s, [&] {
        return session.firstBurst_s_ >= 0 && (wanted.empty() || session.Shows(wanted));
      });
      std::printf("first_screen_ms %.3f\n", (Now() - start_s) * 1000);
    } else if (command == "stats") {
      const Stats stats = ReadStats(pid);
      std::printf("stats %s %ld %ld %lld %lld %zu\n", argument.c_str(), stats.rss_kb, stats.hwm_kb,
                  stats.cpu_ns, stats.switches, stats.libraries);
    } else if (command == "limit") {
      limit_s = std::atof(argument.c_str());
    } else if (command == "wait") {
      session.ReadUntil(Now() + std::atof(argument.c_str()), [] { return false; });
      // The terminal closes a moment before the process can be waited for.
      pid_t ended = 0;
      for (int i = 0; i < 100 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(10000);
      if (ended == pid) {
        std::printf("exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return 0;
      }
      std::printf("exit running\n");
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return 0;
    } else if (command == "end") {
      kill(pid, SIGTERM);
      session.ReadUntil(Now() + 2, [] { return false; });
      if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
      std::printf("exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
      return 0;
    }
    std::fflush(stdout);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return 0;
}
