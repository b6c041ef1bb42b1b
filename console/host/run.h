// Running a program on a host, and the ways a run ends early: a fatal stop, an end that a host
// reports (time limit, used-up key script, hang-up, closed input, a signal), or the player's own
// way out that only a host sees (a closed window). All unwind to RunConsoleProgram, which returns
// how the run ended. For the program layer, hosts and tests; the games never see it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Host;

// Every exit status of the programs.
enum class ExitStatus : int {
  Ok = 0,             // the program ended by itself, or a replay matched its recording to the end
  Error = 1,          // an error stopped the program (a fatal stop, a file that cannot be written)
  Usage = 2,          // a bad command line
  HeadlessLimit = 3,  // a headless run reached its time limit or used up its key script
  ReplayDrift = 4,    // a replay drifted from its recording
  // 128 + n: ended by signal n (129 SIGHUP, 130 SIGINT, 131 SIGQUIT, 143 SIGTERM): SignalExit.
};

// The status of a run ended by `signal`, as the shell reports it.
inline ExitStatus SignalExit(int signal) { return static_cast<ExitStatus>(128 + signal); }

// How a run ended. Thrown by EndRun and FatalStop and caught only by RunConsoleProgram.
struct ProgramEnd {
  ExitStatus exitStatus = ExitStatus::Ok;
  std::string message;  // the line for standard error ("gorvane: ..."); empty for none
  int signal = 0;       // a signal to end the process by once the host is restored; 0 for none
  std::vector<std::string> notes;  // lines for standard error before `message` (SayAtEnd)
};

// Starts the console on `host` with its files in `fileFolder` (empty: the current folder), runs
// `program` and stops the console. Returns status 0 when the program returned by itself, or the
// end that unwound it; the host is shut down either way. The model stays readable afterwards.
ProgramEnd RunConsoleProgram(Host& host, void (*program)(), std::string_view fileFolder = {});

// Ends the run at once: an unfinished file write is dropped (the old file stays), and the run
// unwinds to RunConsoleProgram. `reason` is said on standard error after the program's name,
// unless empty. Outside RunConsoleProgram it restores the host, says the reason and exits.
[[noreturn]] void EndRun(ExitStatus exitStatus, const std::string& reason, int signal = 0);

// Ends the run the way the program's own end would: a file still open for writing is finished
// and kept, as when a program returns, and the run unwinds to RunConsoleProgram with status 0 and
// no message (a file that cannot be finished is a fatal stop instead). For a player who leaves
// by a way the game does not know, such as closing the window. Outside RunConsoleProgram it
// restores the host and exits with status 0.
[[noreturn]] void FinishRun();
