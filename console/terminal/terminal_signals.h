// Signals of a terminal program: requests to end (Ctrl+C, kill, hang-up, quit), to suspend
// (Ctrl+Z) and resizes are noted and wake the host's poll; crashes restore the terminal on the
// spot and re-raise.
#pragma once

#include <string>

// Remembers the terminal settings of `fd` as they are now, to put back on a crash.
void SaveTerminalSettings(int fd);
// Puts back the settings saved by SaveTerminalSettings.
void RestoreTerminalSettings();
// The bytes that put the terminal screen back (leave the alternate screen, show the cursor,
// plain attributes), written with write(2) on a crash.
void SetEmergencyReset(const std::string& bytes);

// Installs the handlers (before ncurses starts, so that ncurses leaves the suspend to the host,
// which alone knows the look its own output left the terminal in) and returns the read end of the
// wake-up pipe, or -1 with `error`.
int InstallTerminalSignals(std::string& error);
// Empties the wake-up pipe after a poll saw it readable.
void DrainWakeups();

// The ending signal received, or 0.
int PendingEndSignal();
// True once after each SIGWINCH.
bool TakeResize();
// True once after each Ctrl+Z (SIGTSTP) not yet served.
bool TakeSuspend();
// Stops the process as a suspend does, until the shell continues it (fg).
void StopAsSuspended();
// True once after each SIGCONT (the program was resumed after Ctrl+Z).
bool TakeResume();
