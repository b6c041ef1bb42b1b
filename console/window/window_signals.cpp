// Only a flag in the handler: everything else waits for the host's next look at it. A second
// request before the first is served ends the process at once, by the default action.
#include "console/window/window_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <thread>

namespace {

constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousPipe {};
volatile std::sig_atomic_t endSignal = 0;
std::array<struct sigaction, EndingSignals.size()> previous{};
bool installed = false;
// The handler's byte goes down this pipe to the watcher, which calls the host's wake: write()
// is safe in a handler, and the watcher may call what the handler may not. The watcher is
// detached and closes its end itself once the write end is closed, so that a process ending
// anywhere leaves no thread to join.
volatile std::sig_atomic_t wakeWrite = -1;
void (*wakeHost)() = nullptr;
// A second pipe that nobody reads but the host's own wait, which polls it beside the display.
int waitRead = -1;
volatile std::sig_atomic_t waitWrite = -1;

void Watch(int readEnd) {
  char byte = 0;
  for (;;) {
    const ssize_t got = read(readEnd, &byte, 1);
    if (got == 1) {
      if (wakeHost != nullptr) wakeHost();
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // the write end closed: the handlers are gone
  }
  close(readEnd);
}

void OpenWaitPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the watcher's wake still comes
  waitRead = fds[0];
  waitWrite = fds[1];
}

void CloseWaitPipe() {
  const int writeEnd = waitWrite;
  waitWrite = -1;
  if (writeEnd >= 0) close(writeEnd);
  if (waitRead >= 0) close(waitRead);
  waitRead = -1;
}

void StartWatcher() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;  // without it the host still looks between events
  fcntl(fds[1], F_SETFL, O_NONBLOCK);      // a full pipe already holds a wake-up
  wakeWrite = fds[1];
  std::thread(Watch, fds[0]).detach();
}

void StopWatcher() {
  const int writeEnd = wakeWrite;
  if (writeEnd < 0) return;
  wakeWrite = -1;
  close(writeEnd);
}

void OnEnd(int signal) {
  if (endSignal != 0) {
    std::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  endSignal = signal;
  const int savedErrno = errno;
  const char byte = 1;
  for (const int fd : {static_cast<int>(waitWrite), static_cast<int>(wakeWrite)}) {
    if (fd >= 0) (void)!write(fd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

void InstallWindowSignals(void (*wake)()) {
  if (installed) return;
  installed = true;
  endSignal = 0;
  wakeHost = wake;
  OpenWaitPipe();
  StartWatcher();
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEnd;
    sigemptyset(&action.sa_mask);
    sigaction(EndingSignals[i], &action, nullptr);
  }
  // A display that went away is told by the X library's error, not by SIGPIPE's silent death.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe);
}

void RemoveWindowSignals() {
  if (!installed) return;
  installed = false;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], &previous[i], nullptr);
  }
  sigaction(SIGPIPE, &previousPipe, nullptr);
  StopWatcher();
  CloseWaitPipe();
}

int PendingWindowSignal() { return endSignal; }

int WindowSignalWaitFd() { return waitRead; }
