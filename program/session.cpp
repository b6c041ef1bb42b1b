// The score folder, recordings and replays for every front-end.
#include "program/session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "console/replay/recording_host.h"
#include "console/run.h"

#ifndef PROJECT_VERSION
#define PROJECT_VERSION "0.0.0"
#endif

namespace {

namespace fs = std::filesystem;

// A recording checks the screen at every tick where it changed: a drift is named to the tick,
// and a screen that stands still costs no line.
constexpr int CheckEveryTicks = 1;

bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

int CheckCombination(const CommandLine& line, std::string& error) {
  if (!line.dir.empty() && line.userScores) {
    error = "choose one of --dir and --user-scores";
  } else if (!line.recordFile.empty() && !line.replayFile.empty()) {
    error = "choose one of --record and --replay";
  } else if (!line.replayFile.empty() && (!line.dir.empty() || line.userScores)) {
    error =
        "a replay keeps its score files in a folder of its own: --replay takes no --dir "
        "or --user-scores";
  } else if (!line.replayFile.empty() && !line.keysFile.empty()) {
    error = "a replay types the recorded keys: --replay takes no --keys";
  } else {
    return 0;
  }
  return 2;
}

bool ReadReplay(const CommandLine& line, const ProgramInfo& program, Session& session,
                std::string& error) {
  std::string text;
  if (!ReadFile(line.replayFile, text)) {
    error = "cannot read the recording " + line.replayFile;
    return false;
  }
  if (!ParseRecording(text, session.replay, error)) {
    error = "recording " + line.replayFile + ": " + error;
    return false;
  }
  if (session.replay.program != program.name) {
    error = line.replayFile + " is a recording of " + session.replay.program + ", not of " +
            std::string(program.name);
    return false;
  }
  return true;
}

// The replay's score files start as they were when the recording began, in a fresh folder, so
// that replaying never touches the player's own.
bool MakeScratchFolder(Session& session, std::string& error) {
  std::error_code failed;
  fs::path base = fs::temp_directory_path(failed);
  if (failed) base = "/tmp";
  std::string pattern = (base / "replay-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder for the replay's score files in " + base.string();
    return false;
  }
  session.scratchFolder = pattern;
  session.folder = pattern;
  for (const RecordedFile& file : session.replay.files) {
    if (!file.present) continue;
    std::ofstream out(fs::path(pattern) / file.name, std::ios::binary);
    out << file.bytes;
    if (!out.flush()) {
      error = "cannot write the replay's " + file.name;
      return false;
    }
  }
  return true;
}

Recording RecordingHeader(const Session& session, const ProgramInfo& program) {
  Recording header;
  header.program = std::string(program.name);
  header.version = PROJECT_VERSION;
  header.checkEveryTicks = CheckEveryTicks;
  if (!program.scoreFile.empty()) {
    RecordedFile file{std::string(program.scoreFile), false, {}};
    const fs::path folder = session.folder.empty() ? fs::path(".") : fs::path(session.folder);
    file.present = ReadFile(folder / file.name, file.bytes);
    header.files.push_back(file);
  }
  return header;
}

bool ByItself(const ProgramEnd& end) {
  return end.exitStatus == 0 && end.message.empty() && end.signal == 0;
}

// A run that ended well fails for its lost recording; any other end keeps its status and its
// message, and says this beside them.
void SayRecordingLost(ProgramEnd& end, const std::string& said) {
  if (end.exitStatus != 0 || end.signal != 0) {
    end.notes.push_back(said);
    return;
  }
  if (!end.message.empty()) end.notes.push_back(end.message);
  end.exitStatus = 1;
  end.message = said;
}

}  // namespace

bool UserScoreFolder(std::string_view name, std::string& folder, std::string& error) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (data != nullptr && fs::path(data).is_absolute()) {
    base = data;
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".local" / "share";
  } else {
    error = "--user-scores needs HOME or XDG_DATA_HOME to name a folder";
    return false;
  }
  folder = (base / name).string();
  return true;
}

int PrepareSession(const CommandLine& line, const ProgramInfo& program, Session& session,
                   std::string& error) {
  if (const int status = CheckCombination(line, error); status != 0) return status;
  session.folder = line.dir;
  session.recordFile = line.recordFile;
  session.replayFile = line.replayFile;
  if (line.userScores) {
    if (!UserScoreFolder(program.name, session.folder, error)) return 1;
    std::error_code failed;
    fs::create_directories(session.folder, failed);
    if (failed || !fs::is_directory(session.folder)) {
      error = "cannot make the score folder " + session.folder;
      return 1;
    }
  }
  if (!line.replayFile.empty()) {
    if (!ReadReplay(line, program, session, error)) return 1;
    if (!MakeScratchFolder(session, error)) return 1;
  }
  return 0;
}

ProgramEnd RunSession(Session& session, Host& host, ClockBelow clock, const ProgramInfo& program) {
  ProgramEnd end;
  if (!session.recordFile.empty()) {
    RecordingHost recorder(host, clock, RecordingHeader(session, program));
    std::string error;
    if (!recorder.Open(session.recordFile, error)) {
      return {1, std::string(program.name) + ": " + error, 0, {}};
    }
    end = RunConsoleProgram(recorder, program.game, session.folder);
    if (!recorder.Finish(ByItself(end))) {
      SayRecordingLost(
          end, std::string(program.name) + ": cannot write the recording " + session.recordFile);
    }
  } else if (!session.replayFile.empty()) {
    const std::string name = fs::path(session.replayFile).filename().string();
    ReplayHost replay(host, clock, session.replay, name);
    end = replay.Conclude(RunConsoleProgram(replay, program.game, session.folder), program.name);
  } else {
    end = RunConsoleProgram(host, program.game, session.folder);
  }
  if (!session.scratchFolder.empty()) {
    std::error_code ignored;
    fs::remove_all(session.scratchFolder, ignored);
  }
  return end;
}

void PrintSessionHelp(std::FILE* out, const ProgramInfo& program) {
  const int length = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::fprintf(out,
               "\nScore file%s%.*s%s, on every front-end:\n"
               "  --dir DIR      keep it in DIR (default: the current directory)\n"
               "  --user-scores  keep it in $XDG_DATA_HOME/%.*s (by default\n"
               "                 ~/.local/share/%.*s), made when missing; the menu entries\n"
               "                 start the game so\n"
               "\nRecordings, on every front-end:\n"
               "  --record FILE  write this run's keys, with the clock tick of each, and the\n"
               "                 screen's checksum to FILE (also a way to report a bug)\n"
               "  --replay FILE  play FILE back screen for screen (the keyboard is ignored,\n"
               "                 the score file starts as recorded, in a folder of its own);\n"
               "                 stops at the first tick whose screen differs\n",
               program.scoreFile.empty() ? "s" : " (", static_cast<int>(program.scoreFile.size()),
               program.scoreFile.data(), program.scoreFile.empty() ? "" : ")", length, name, length,
               name);
}
