// What a run adds to whichever front-end plays it: the folder of the score files (--dir,
// --user-scores), and a recording (--record) or a replay (--replay). Prepared before the
// front-end opens, so that a refusal comes before the screen changes.
#pragma once

#include <cstdio>
#include <string>

#include "console/host/host.h"
#include "console/replay/recording.h"
#include "console/replay/ticked_host.h"
#include "program/command_line.h"
#include "program/entry.h"

struct Session {
  std::string folder;  // of the score files; empty for the current folder
  std::string recordFile;
  std::string replayFile;
  Recording replay;
  std::string scratchFolder;  // a replay's own score folder, removed at the end
};

// Ok when the run may start; otherwise the exit status with `error`: Usage for options that do
// not go together, a recording that cannot be replayed (missing, no file, too long, not
// understood, of another program, or holding a file other than the score file) or a --record
// path that is no regular file or is the score file; Error for a score folder that cannot be
// made.
ExitStatus PrepareSession(const CommandLine& line, const ProgramInfo& program, Session& session,
                          std::string& error);

// Runs the game on `host` as the session says, and returns how the run ended. A replay's score
// folder is made here and removed on every way out.
ProgramEnd RunSession(Session& session, Host& host, const ProgramInfo& program);

// The per-user folder of --user-scores: $XDG_DATA_HOME/NAME, or ~/.local/share/NAME.
// False with `error` when neither variable names an absolute folder.
bool UserScoreFolder(std::string_view name, std::string& folder, std::string& error);

// The help's paragraphs on score files and recordings.
void PrintSessionHelp(std::FILE* out, const ProgramInfo& program);
