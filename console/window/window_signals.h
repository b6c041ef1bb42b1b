// Requests to end (Ctrl+C in the shell that started us, kill, hang-up, quit) while a window is
// open: noted in a flag that the host serves between events, so that the run ends as it does in
// the terminal, with the window closed and the process ended by the same signal.
#pragma once

// Installs the handlers; a signal ignored by whoever started us stays ignored. SIGPIPE is
// ignored meanwhile. `wake` is called, from a thread of its own, after each ending signal, so
// that the host's wait for events can end at once (it must be safe to call from any thread).
void InstallWindowSignals(void (*wake)());
// Puts back the actions the handlers replaced.
void RemoveWindowSignals();
// The ending signal received, or 0.
int PendingWindowSignal();
// A descriptor that turns readable at each ending signal, for a wait that polls descriptors of
// its own instead of SDL's; -1 when none could be made (the wake above still comes).
int WindowSignalWaitFd();
