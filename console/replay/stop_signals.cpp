// A flag set from the signal handler, read at the replay's waits.
#include "console/replay/stop_signals.h"

#include <csignal>
#include <cstddef>

namespace {

constexpr int Stops[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

volatile std::sig_atomic_t caught = 0;
bool taken[sizeof Stops / sizeof Stops[0]] = {};

// The first signal stays: SIGINT followed by SIGTERM still reads as SIGINT until CatchStopSignals
// clears it.
extern "C" void NoteStop(int signal) {
  if (caught == 0) caught = signal;
}

}  // namespace

void CatchStopSignals() {
  caught = 0;
  for (std::size_t k = 0; k < sizeof Stops / sizeof Stops[0]; ++k) {
    struct sigaction now {};
    taken[k] = false;
    if (sigaction(Stops[k], nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction noted {};
    noted.sa_handler = NoteStop;
    sigemptyset(&noted.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR, so the flag
    // has to be polled.
    noted.sa_flags = SA_RESTART;
    taken[k] = sigaction(Stops[k], &noted, nullptr) == 0;
  }
}

int CaughtStopSignal() { return caught; }

void ReleaseStopSignals() {
  for (std::size_t k = 0; k < sizeof Stops / sizeof Stops[0]; ++k) {
    // Signals not taken keep their disposition, and a second call changes nothing; `caught` stays
    // readable afterwards.
    if (taken[k]) std::signal(Stops[k], SIG_DFL);
    taken[k] = false;
  }
}
