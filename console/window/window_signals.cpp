// Only a flag in the handler: everything else waits for the host's next look at it. A second
// request before the first is served ends the process at once, by the default action.
#include "console/window/window_signals.h"

#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousPipe {};
volatile std::sig_atomic_t endSignal = 0;
std::array<struct sigaction, EndingSignals.size()> previous{};
bool installed = false;

void OnEnd(int signal) {
  if (endSignal != 0) {
    std::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  endSignal = signal;
}

}  // namespace

void InstallWindowSignals() {
  if (installed) return;
  installed = true;
  endSignal = 0;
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
}

int PendingWindowSignal() { return endSignal; }
