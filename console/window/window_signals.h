// Requests to end (Ctrl+C in the shell that started us, kill, hang-up, quit) while a window is
// open: noted in a flag that the host serves between events, so that the run ends as it does in
// the terminal, with the window closed and the process ended by the same signal.
#pragma once

// Installs the handlers; a signal ignored by whoever started us stays ignored. SIGPIPE is
// ignored meanwhile.
void InstallWindowSignals();
// Puts back the actions the handlers replaced.
void RemoveWindowSignals();
// The ending signal received, or 0.
int PendingWindowSignal();
