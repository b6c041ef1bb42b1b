// Signal handling with only async-signal-safe work in the handlers: flags, a self-pipe, and
// for crashes write(2) and tcsetattr(3) before the default action runs.
#include "console/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace {

volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t suspendAsked = 0;
int wakeRead = -1;
int wakeWrite = -1;
int terminalFd = -1;
termios savedSettings{};
bool settingsSaved = false;
std::array<char, 256> resetBytes{};
std::size_t resetLength = 0;

constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> CrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void Wake() {
  if (wakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
}

void RestoreInHandler() {
  if (terminalFd >= 0 && resetLength > 0) {
    [[maybe_unused]] const ssize_t written = write(terminalFd, resetBytes.data(), resetLength);
  }
  if (settingsSaved) tcsetattr(terminalFd, TCSADRAIN, &savedSettings);
}

void OnCrash(int signal) {
  RestoreInHandler();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void OnEnd(int signal) {
  if (endSignal != 0) {
    // A second request while the first is not yet served: leave at once.
    OnCrash(signal);
    return;
  }
  endSignal = signal;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnSuspend(int) {
  suspendAsked = 1;
  Wake();
}

void OnResume(int) {
  resumed = 1;
  Wake();
}

void Install(int signal, void (*handler)(int), bool keepIgnored) {
  struct sigaction previous {};
  sigaction(signal, nullptr, &previous);
  // A signal ignored by whoever started us (nohup, a background job) stays ignored.
  if (keepIgnored && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void SaveTerminalSettings(int fd) {
  terminalFd = fd;
  settingsSaved = tcgetattr(fd, &savedSettings) == 0;
}

void RestoreTerminalSettings() {
  if (settingsSaved) tcsetattr(terminalFd, TCSADRAIN, &savedSettings);
}

void SetEmergencyReset(const std::string& bytes) {
  resetLength = std::min(bytes.size(), resetBytes.size());
  std::memcpy(resetBytes.data(), bytes.data(), resetLength);
}

int InstallTerminalSignals(std::string& error) {
  if (wakeRead < 0) {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
      error = std::string("cannot make a pipe: ") + std::strerror(errno);
      return -1;
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  for (const int signal : EndingSignals) Install(signal, OnEnd, true);
  for (const int signal : CrashSignals) Install(signal, OnCrash, false);
  Install(SIGWINCH, OnResize, false);
  Install(SIGCONT, OnResume, false);
  // Ignored by whoever started us (a shell without job control): Ctrl+Z stays ignored.
  Install(SIGTSTP, OnSuspend, true);
  return wakeRead;
}

void DrainWakeups() {
  char bytes[64];
  while (read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

int PendingEndSignal() { return endSignal; }

bool TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

bool TakeSuspend() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  return true;
}

void StopAsSuspended() {
  // The default action of SIGTSTP stops the process; the handler comes back once continued.
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigset_t before{};
  sigprocmask(SIG_UNBLOCK, &only, &before);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  Install(SIGTSTP, OnSuspend, false);
}

bool TakeResume() {
  if (resumed == 0) return false;
  resumed = 0;
  return true;
}
